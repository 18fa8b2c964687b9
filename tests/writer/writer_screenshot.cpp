// Takes pictures of the form in a real Writer window with a dialog of
// Writer's own open over it: writer_screenshot OUT_FOLDER FORM.docx writes
// writer-jjzz.png (the funding-received entry dialog, a row being typed)
// and writer-jbxx.png (the basic information dialog).
// Run on an X server of its own (docs/make-writer-screenshots.sh runs it
// under xvfb-run); the X screen is grabbed with scrot while the dialog is
// up, then the dialog ends and Writer with it.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/XControlContainer.hpp>
#include <com/sun/star/awt/XDialog.hpp>
#include <com/sun/star/awt/XListBox.hpp>
#include <com/sun/star/awt/XTextComponent.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "core/form_object.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "tests/fixtures/edition_folder.h"
#include "writer/awt/writer_toolkit.h"
#include "writer/uno_text.h"
#include "writer/writer_document.h"

namespace {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;
using namespace std::chrono_literals;

bool grab_screen(const std::filesystem::path& out) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execlp("scrot", "scrot", "--overwrite", out.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: writer_screenshot OUT_FOLDER FORM.docx\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::absolute(argv[1]);
  const std::filesystem::path form = std::filesystem::absolute(argv[2]);
  ::setenv("SAL_USE_VCLPLUGIN", "gen", 1);
  automation::open_apartment();  // the dialog's events come on the bridge's threads
  fixtures::EditionFolder folder{fixtures::EditionFolder::settings_only};
  const auto writer = writer::WriterProcess::start(std::chrono::seconds(120), {}, writer::WriterProcess::Windows::shown);

  const Reference<css::frame::XComponentLoader> loader(writer->desktop(), UNO_QUERY_THROW);
  const Reference<css::text::XTextDocument> text(
      loader->loadComponentFromURL(writer::file_url(form), writer::to_ou(std::string("_blank")), 0, {}), UNO_QUERY_THROW);
  const Reference<css::frame::XFrame> frame =
      Reference<css::frame::XModel>(text, UNO_QUERY_THROW)->getCurrentController()->getFrame();
  const Reference<css::awt::XWindow> window = frame->getContainerWindow();
  window->setPosSize(0, 0, 1280, 1000, css::awt::PosSize::POSSIZE);

  auto& app = document::Application::instance();
  const auto doc = writer::adopt_writer_document(writer->desktop(), text, form);
  app.add(doc);
  writer::awt::WriterToolkit kit(writer->context(), Reference<css::awt::XWindowPeer>(window, UNO_QUERY_THROW));
  ui::ScopedToolkit use(kit);

  // Shows a dialog by `show` while a second thread waits for it, lets
  // `fill` type into it, takes the picture and ends the dialog.
  auto take = [&](const char* file, const std::function<void()>& show,
                  const std::function<void(const Reference<css::awt::XControlContainer>&)>& fill) {
    bool grabbed = false;
    std::thread photographer([&] {
      const auto until = std::chrono::steady_clock::now() + 20s;
      Reference<css::awt::XControl> dialog;
      while (std::chrono::steady_clock::now() < until) {
        dialog = kit.top_dialog();
        if (dialog.is() && Reference<css::awt::XWindow2>(dialog, UNO_QUERY_THROW)->isVisible()) break;
        dialog.clear();
        std::this_thread::sleep_for(50ms);
      }
      if (!dialog.is()) return;
      try {
        fill(Reference<css::awt::XControlContainer>(dialog, UNO_QUERY_THROW));
      } catch (const css::uno::Exception& e) {
        std::fprintf(stderr, "writer_screenshot: %s\n", writer::to_utf8(e.Message).c_str());
      }
      std::this_thread::sleep_for(2s);  // drawn
      grabbed = grab_screen(out / file);
      Reference<css::awt::XDialog>(dialog, UNO_QUERY_THROW)->endExecute();
    });
    try {
      show();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "writer_screenshot: %s\n", e.what());
    }
    photographer.join();
    if (grabbed) std::printf("wrote %s\n", (out / file).c_str());
    else std::fprintf(stderr, "writer_screenshot: no dialog to take %s of\n", file);
    return grabbed;
  };
  auto call = [&](const char16_t* member, std::vector<automation::Variant> args) {
    automation::make_object<core::FormObject>()->call(member, args);
  };
  auto type = [](const Reference<css::awt::XControlContainer>& dialog, const char* name, const char* text) {
    Reference<css::awt::XTextComponent>(dialog->getControl(writer::to_ou(std::string(name))), UNO_QUERY_THROW)
        ->setText(writer::to_ou(std::string(text)));
  };
  const bool jjzz = take(
      "writer-jjzz.png",
      [&] {
        call(u"ShowForm_JJZZ", {automation::Variant(std::int16_t(3124)),
                                automation::Variant(document::control_object(doc, u"lblJJZZQK_3124"))});
      },
      [&](const Reference<css::awt::XControlContainer>& dialog) {
        Reference<css::awt::XListBox>(dialog->getControl(writer::to_ou(std::string("Combo1"))), UNO_QUERY_THROW)
            ->selectItem(writer::to_ou(std::string("2003")), true);
        type(dialog, "txtJJZZ_PZDW", "国家自然科学基金委员会");
        type(dialog, "txtJJZZ_JJMC", "面上项目");
        type(dialog, "txtJJZZ_DJ", "一等");
      });
  const bool jbxx = take("writer-jbxx.png", [&] { call(u"ShowForm_JBXX", {}); },
                         [](const Reference<css::awt::XControlContainer>&) {});
  app.close(doc);
  return jjzz && jbxx ? 0 : 1;
}
