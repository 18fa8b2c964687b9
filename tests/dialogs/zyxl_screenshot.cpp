// Draws ZYXL as the applicant sees it, with a filled study row, into a PNG:
//   xvfb-run -a zyxl_screenshot docs/images/zyxl.png

#include <iostream>

#include <QApplication>

#include "editions/special/zyxl.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "tests/dialogs/screenshot.h"
#include "tests/dialogs/zyxl_section.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zyxl_screenshot OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  fixtures::EditionFolder folder(fixtures::EditionFolder::settings_only);
  dialogs_test::write_section(dialogs_test::zyxl_section,
                              dialogs_test::first_study_row("2001-09 至 2005-07", {{"S_3020", "北京大学"},
                                                                                 {"S_3021", "理学学士"},
                                                                                 {"S_3022", "物理学"},
                                                                                 {"S_3023", "王明"}}),
                              folder.path() / "form.docx");
  auto doc = document::Application::instance().open(folder.path() / "form.docx");

  int status = 1;
  {
    special::ZYXL form;
    form.Num = 3019;
    form.QZSJ_Object = document::control_object(doc, u"lblXL_3019");
    form.load();
    status = dialogs_test::save_screenshot(form, form.txtZYXL_BYYX, argv[1]);
    form.unload();
  }
  document::Application::instance().close_all();
  return status;
}
