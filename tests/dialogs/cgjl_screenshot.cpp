// Draws CGJL in one of its modes, with a filled row, into a PNG:
//   xvfb-run -a cgjl_screenshot 1 docs/images/cgjl-awards.png
//   xvfb-run -a cgjl_screenshot 2 docs/images/cgjl-honours.png

#include <iostream>
#include <string>

#include <QApplication>

#include "editions/special/cgjl.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "tests/dialogs/cgjl_section.h"
#include "tests/dialogs/screenshot.h"

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode != "1" && mode != "2") {
    std::cerr << "usage: cgjl_screenshot 1|2 OUTPUT.png\n";
    return 2;
  }
  const bool awards = mode == "1";
  QApplication app(argc, argv);
  automation::enter_apartment();
  fixtures::EditionFolder folder(fixtures::EditionFolder::settings_only);
  dialogs_test::Changes row =
      awards ? dialogs_test::award_row("2009-12", {{"S_3161", "国务院"}, {"S_3162", "国家科学技术进步奖"}, {"S_3163", "二等奖"}})
             : dialogs_test::Changes{.captions = {{"lblCGJLQK_3176", "2011-05"}},
                                     .bookmarks = {{"S_3177", "中华全国总工会"}, {"S_3178", "全国五一劳动奖章"},
                                                   {"S_3179", "国家级"}}};
  dialogs_test::write_section(dialogs_test::cgjl_section, row, folder.path() / "form.docx");
  auto doc = document::Application::instance().open(folder.path() / "form.docx");

  int status = 1;
  {
    special::CGJL form;
    form.Num = awards ? 3160 : 3176;
    form.Mtype = awards ? 1 : 2;
    form.SJ_Object = document::control_object(doc, awards ? u"lblCGJLQK_3160" : u"lblCGJLQK_3176");
    form.load();
    status = dialogs_test::save_screenshot(form, form.txtCGJL_PZDW, argv[2]);
    form.unload();
  }
  document::Application::instance().close_all();
  return status;
}
