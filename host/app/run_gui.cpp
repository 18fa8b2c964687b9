// formdesk [--screenshot FILE] [DOC]: the desktop program; Qt's standard
// options (-style, -platform …) work as in any Qt program. A picture of a
// DOC that cannot be opened prints why and ends with 2.
// formdesk print FILE: the print process the window (and the final copy) starts.
//
// Without DOC it opens the user's copy of the special-edition form. Without
// any display it plays the sample script on a scratch copy instead and
// prints what happened, so the program shows what it does anywhere.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include "host/app/end_signals.h"
#include "host/app/form_window.h"
#include "host/app/message_boxes.h"
#include "host/app/print_job.h"
#include "host/app/new_form_dialog.h"
#include "host/app/qt_translations.h"
#include "host/app/recent_files.h"
#include "host/commands.h"
#include "host/script/installation.h"
#include "host/script/run_script.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "platform/ui/toolkit.h"

namespace host {

namespace {

constexpr const char* default_edition = "Kelvane";

// Without a document named: the form opened last, if it is still there;
// else the copy an earlier version made in the data folder; else a new
// special-edition form in the documents folder, where the user finds it.
QString form_to_start_with(const Installation& installation) {
  for (const QString& recent : RecentFiles().files())
    if (QFileInfo(recent).isFile()) return recent;
  const std::filesystem::path earlier = user_forms_folder() / installation.form_template(default_edition).filename();
  std::error_code ec;
  if (std::filesystem::is_regular_file(earlier, ec)) return QString::fromStdString(earlier.string());
  const FormKind& special = form_kinds().front();
  return QString::fromStdString(new_form_from_template(installation, special.edition, documents_folder().toStdString(),
                                                       special.file_stem.toStdString())
                                    .string());
}

bool has_display() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(name);
    if (v && *v) return true;
  }
  return false;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "formdesk: %s\n", message.c_str());
  return 1;
}

// The last stop of any exception in the window's event handling (a failed
// allocation above all): shown to the user, and the program goes on.
class FormdeskApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      show_warning(nullptr, QStringLiteral("formdesk"), QString::fromStdU16String(automation::error_from(e).description()));
      return false;
    }
  }
};

int sample_session(const Installation& installation) {
  std::fputs("formdesk: 没有图形显示，改为在表单副本上运行示例脚本。\n", stderr);
  try {
    const auto copy = scratch_copy(installation.form_template(default_edition));
    std::fprintf(stderr, "formdesk: 副本：%s\n", copy.string().c_str());
    return play_script_files(copy, installation.sample_script());
  } catch (const automation::AutomationError& e) {
    return fail(e.what());
  }
}

// Qt's own options (-platform offscreen, -style fusion …) are Qt's: a
// -platform stands for a display.
bool platform_option_given(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  return false;
}

}  // namespace

int run_gui(int argc, char** argv) {
  const Installation installation = Installation::of_this_program();
  const bool display = has_display() || platform_option_given(argc, argv);
  if (argc >= 2 && std::strcmp(argv[1], "print") == 0) {
    if (!display) return fail("没有图形显示，不能显示打印对话框。");
    QApplication app(argc, argv);  // takes Qt's options out of argv
    if (argc != 3) return fail("用法：formdesk print FILE");
    install_qt_translations(app);
    return run_print(QString::fromLocal8Bit(argv[2]));
  }

  // With a display Qt takes its own options out first; what is left is ours.
  std::optional<FormdeskApplication> app;
  if (display) app.emplace(argc, argv);
  QString screenshot;
  QString file;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshot = QString::fromLocal8Bit(argv[++i]);
    } else if (argv[i][0] == '-') {
      return fail(std::string("未知的选项：") + argv[i]);
    } else if (file.isEmpty()) {
      file = QString::fromLocal8Bit(argv[i]);
    } else {
      return fail("只能打开一个文档。");
    }
  }
  if (!display) {
    if (file.isEmpty()) return sample_session(installation);
    return fail("没有图形显示（DISPLAY 未设置）。可以用 formdesk script DOC SCRIPT 运行脚本。");
  }

  QApplication::setApplicationName(QStringLiteral("formdesk"));
  // Settings (the recent files, the window's place) go to ~/.config/formdesk/formdesk.conf.
  QApplication::setOrganizationName(QStringLiteral("formdesk"));
  install_qt_translations(*app);
  automation::enter_apartment();

  const std::string not_registered = register_editions_if_needed(installation);
  if (!not_registered.empty()) std::fprintf(stderr, "formdesk: %s\n", not_registered.c_str());

  if (file.isEmpty()) {
    try {
      file = form_to_start_with(installation);
    } catch (const automation::AutomationError& e) {
      show_warning(nullptr, QStringLiteral("formdesk"), QString::fromStdU16String(e.description()));
    }
  }

  int code = 0;
  {
    FormWindow window;
    const EndSignals ending(window);
    // Every dialog of the edition libraries opens as a Qt dialog over the form.
    ui::qt::QtToolkit toolkit(&window);
    ui::set_toolkit(&toolkit);
    window.show();
    // Taking a picture, nobody is there to answer a box: an error ends it.
    if (!screenshot.isEmpty())
      window.report_errors_to([](const QString& error) { std::fprintf(stderr, "formdesk: %s\n", qPrintable(error)); });
    if (!file.isEmpty() && !window.open_form(QFileInfo(file).absoluteFilePath()) && !screenshot.isEmpty()) {
      ui::set_toolkit(nullptr);
      return 2;
    }
    if (!screenshot.isEmpty()) {
      // The form is drawn by now; the picture is taken once the window is up.
      QTimer::singleShot(0, &window, [&] {
        if (!window.grab().save(screenshot)) std::fprintf(stderr, "formdesk: 不能保存截图 %s\n", qPrintable(screenshot));
        window.close();
      });
    }
    code = QApplication::exec();
    ui::set_toolkit(nullptr);
  }
  return code;
}

}  // namespace host
