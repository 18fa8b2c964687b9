// formdesk script DOC SCRIPT: a session without a display. The scripted
// toolkit plays the user in every dialog; the log goes to stdout as JSON.

#include "host/script/run_script.h"

#include <cstdio>

#include "host/commands.h"
#include "host/script/installation.h"
#include "host/script/script.h"
#include "host/script/script_runner.h"
#include "host/script/session.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/ooxml/regular_file.h"
#include "platform/ui/script/script_toolkit.h"
#include "platform/ui/toolkit.h"

namespace host {

namespace {

constexpr std::size_t max_script_file = std::size_t(16) << 20;

int fail(const std::string& message) {
  std::fprintf(stderr, "formdesk script: %s\n", message.c_str());
  return 2;
}

}  // namespace

int play_script_files(const std::filesystem::path& doc, const std::filesystem::path& script_file) {
  automation::enter_apartment();
  Script script;
  try {
    script = parse_script(ooxml::read_regular_file(script_file, max_script_file));
  } catch (const automation::AutomationError& e) {
    return fail(script_file.string() + "：" + e.what());
  }
  const std::string not_registered = register_editions_if_needed(Installation::of_this_program());
  if (!not_registered.empty()) std::fprintf(stderr, "formdesk script: %s\n", not_registered.c_str());

  ui::script::ScriptToolkit toolkit;
  ui::Toolkit* previous = ui::current_toolkit();
  ui::set_toolkit(&toolkit);
  int code = 0;
  try {
    const auto session = Session::open(doc);
    const nlohmann::ordered_json log = play_script(*session, script, toolkit);
    std::fputs(log.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str(), stdout);
    std::fputc('\n', stdout);
    code = log.value("failed_steps", 0) == 0 ? 0 : 1;
  } catch (const std::exception& e) {
    code = fail(doc.string() + "：" + automation::error_from(e).what());
  }
  ui::set_toolkit(previous);
  return code;
}

int run_script(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: formdesk script DOC SCRIPT\n", stderr);
    return 2;
  }
  return play_script_files(argv[1], argv[2]);
}

}  // namespace host
