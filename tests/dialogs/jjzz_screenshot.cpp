// Draws JJZZ as the applicant sees it, with a filled row, into a PNG:
//   xvfb-run -a jjzz_screenshot docs/images/jjzz.png
// The dialog is loaded from a small form document, exactly as ShowForm_JJZZ
// loads it, and grabbed with its widgets.

#include <iostream>

#include <QApplication>

#include "editions/special/jjzz.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "tests/dialogs/jjzz_section.h"
#include "tests/dialogs/screenshot.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: jjzz_screenshot OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  fixtures::EditionFolder folder(fixtures::EditionFolder::settings_only);
  dialogs_test::write_section(
      dialogs_test::jjzz_section,
      dialogs_test::first_row("2006-10", {{"S_3125", "国家自然科学基金委员会"}, {"S_3126", "青年科学基金项目"},
                                          {"S_3127", "国家级"}}),
      folder.path() / "form.docx");
  auto doc = document::Application::instance().open(folder.path() / "form.docx");

  int status = 1;
  {
    special::JJZZ form;
    form.Num = 3124;
    form.SJ_Object = document::control_object(doc, u"lblJJZZQK_3124");
    form.load();
    status = dialogs_test::save_screenshot(form, form.txtJJZZ_PZDW, argv[1]);
    form.unload();
  }
  document::Application::instance().close_all();
  return status;
}
