// Draws JJZZ as the applicant sees it, with a filled row, into a PNG:
//   xvfb-run -a jjzz_screenshot docs/images/jjzz.png
// The dialog is loaded from a small form document, exactly as ShowForm_JJZZ
// loads it, and grabbed with its widgets.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include "core/settings.h"
#include "editions/special/jjzz.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "platform/ui/qt/form_dialog.h"
#include "tests/fixtures/docx_builder.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: jjzz_screenshot OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  const fs::path folder = fs::temp_directory_path() / ("fd-jjzz-shot-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "Kelvane.ini") << "protection_password = smpkel\ncompletion_code = abcdefghijk\n";
  core::set_library_folder_for_tests(folder);

  fixtures::DocxBuilder b;
  b.paragraph({fixtures::label("lblJJZZQK_3124", "2006-10"), fixtures::bookmark("S_3125", "国家自然科学基金委员会"),
               fixtures::bookmark("S_3126", "青年科学基金项目"), fixtures::bookmark("S_3127", "国家级")})
      .paragraph({fixtures::bookmark("WP_8", "")})
      .protection(2, u"smpkel");
  b.write(folder / "form.docx");
  auto doc = document::Application::instance().open(folder / "form.docx");

  int status = 1;
  {
    special::JJZZ form;
    form.Num = 3124;
    form.SJ_Object = document::control_object(doc, u"lblJJZZQK_3124");
    form.load();
    ui::qt::FormDialog dialog(form, nullptr);
    dialog.show();
    form.txtJJZZ_PZDW.set_focus();
    QTimer::singleShot(300, [&] {
      status = dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
      app.quit();
    });
    app.exec();
    form.unload();
  }
  document::Application::instance().close_all();
  fs::remove_all(folder);
  if (status != 0) std::cerr << "could not write " << argv[1] << "\n";
  return status;
}
