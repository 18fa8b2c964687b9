// Draws SQZ or JL of this program's edition as the applicant sees it, with
// a filled section, into a PNG:
//   xvfb-run -a sqz_jl_screenshot_special sqz docs/images/sqz.png
//   xvfb-run -a sqz_jl_screenshot_special jl docs/images/jl.png
//   xvfb-run -a sqz_jl_screenshot_general jl docs/images/jl-general.png
// The dialog is loaded from a small form document, exactly as its ShowForm
// member loads it, and grabbed with its widgets.

#include <cstring>
#include <iostream>

#include <QApplication>

#include "dialogs/sqz.h"
#include "dialogs/today.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "tests/dialogs/dialog_screenshot.h"
#include "tests/dialogs/jl_section.h"
#include "tests/dialogs/sqz_section.h"

#if defined(FD_EDITION_SPECIAL)
#include "editions/special/jl.h"
#else
#include "editions/general/jl.h"
#endif

namespace {

int sqz(QApplication& app, const std::filesystem::path& file, const char* png) {
  dialogs_test::Changes applicant = dialogs_test::filled_applicant();
  for (const char* date : {"S_1011", "S_1012", "S_1013"}) applicant.bookmarks.erase(date);  // today's, as a new form shows
  dialogs_test::write_section(dialogs_test::sqz_section, applicant, file);
  document::Application::instance().open(file);
  dialogs::SQZ form;
  form.load();
  return dialogs_test::grab_dialog(app, form, &form.txtUserName, png);
}

#if defined(FD_EDITION_SPECIAL)
int jl(QApplication& app, const std::filesystem::path& file, const char* png) {
  dialogs_test::write_section(dialogs_test::jl_section,
                              {.captions = {{"lblGZJL_3069", "2004-09 至 2007-07"}},
                               .bookmarks = {{"S_3070", "中国科学院物理研究所"}, {"S_3071", "助理研究员"},
                                             {"S_3072", "低维量子材料的输运性质"},
                                             {"S_3072_N", "样品制备与低温输运测量；\r数据分析。"}}},
                              file);
  auto doc = document::Application::instance().open(file);
  special::JL form;
  form.Num = 3069;
  form.QZNY_Object = document::control_object(doc, u"lblGZJL_3069");
  form.load();
  return dialogs_test::grab_dialog(app, form, &form.txtJL_DW, png);
}
#else
int jl(QApplication& app, const std::filesystem::path& file, const char* png) {
  dialogs_test::write_section(dialogs_test::jl_general_section,
                              {.captions = {{"lblJL_32", "2004.9-2007.7"}},
                               .bookmarks = {{"S_3033", "中国科学院物理研究所"},
                                             {"S_3034", "低维量子材料的输运性质：样品制备与低温输运测量。"},
                                             {"S_3035", "主要完成人"}}},
                              file);
  document::Application::instance().open(file);
  general::JL form;
  form.JLNum = u"33";
  form.load();
  return dialogs_test::grab_dialog(app, form, &form.txtJL_QZNY, png);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "sqz") != 0 && std::strcmp(argv[1], "jl") != 0)) {
    std::cerr << "usage: " << argv[0] << " sqz|jl OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  fixtures::EditionFolder folder(fixtures::EditionFolder::settings_only);
  const std::filesystem::path file = folder.path() / "form.docx";
  dialogs::FixedToday fixed({2024, 3, 8});
  const int status = std::strcmp(argv[1], "sqz") == 0 ? sqz(app, file, argv[2]) : jl(app, file, argv[2]);
  document::Application::instance().close_all();
  return status;
}
