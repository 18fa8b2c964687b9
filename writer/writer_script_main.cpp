// formdesk-writer script DOC SCRIPT: formdesk's scripted session with the
// form, and every document the dialogs open, held by a headless Writer
// this program starts and ends. Prints the same JSON log as formdesk.

#include <cstdio>
#include <cstring>

#include "host/script/run_script.h"
#include "platform/automation/error.h"
#include "platform/document/application.h"
#include "writer/writer_document.h"
#include "writer/writer_process.h"

int main(int argc, char** argv) {
  if (argc != 4 || std::strcmp(argv[1], "script") != 0) {
    std::fputs("usage: formdesk-writer script DOC SCRIPT\n", stderr);
    return 2;
  }
  try {
    const auto writer = writer::WriterProcess::start();
    auto& app = document::Application::instance();
    app.set_opener([&](const std::filesystem::path& file) { return writer::open_in_writer(*writer, file); });
    const int code = host::play_script_files(argv[2], argv[3]);
    app.close_all();
    app.set_opener({});
    return code;
  } catch (const automation::AutomationError& e) {
    std::fprintf(stderr, "formdesk-writer: %s\n", e.what());
    return 2;
  }
}
