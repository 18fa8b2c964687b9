// Draws the section dialogs of one edition, filled in, into PNGs:
//   xvfb-run -a dialog_screenshots_special sqz docs/images/sqz.png
//   xvfb-run -a dialog_screenshots_special jl docs/images/jl.png
//   xvfb-run -a dialog_screenshots_general jl docs/images/jl-general.png
//   xvfb-run -a dialog_screenshots_special sbxm docs/images/sbxm.png
//   xvfb-run -a dialog_screenshots_general sbxm docs/images/sbxm-general.png
//   xvfb-run -a dialog_screenshots_general xwqk docs/images/xwqk.png
//   xvfb-run -a dialog_screenshots_special jbxx docs/images/jbxx.png
//   xvfb-run -a dialog_screenshots_general jbxx docs/images/jbxx-general.png
// Each is loaded from a small form document exactly as its ShowForm member
// loads it, and grabbed with its widgets.

#include <iostream>
#include <string>

#include <QApplication>

#include "dialogs/sqz.h"
#include "dialogs/today.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "tests/dialogs/jbxx_section.h"
#include "tests/dialogs/jl_section.h"
#include "tests/dialogs/sbxm_section.h"
#include "tests/dialogs/screenshot.h"
#include "tests/dialogs/sqz_section.h"
#if defined(FD_EDITION_SPECIAL)
#include "editions/special/jl.h"
#else
#include "editions/general/jl.h"
#include "editions/general/xwqk.h"
#include "tests/dialogs/xwqk_section.h"
#endif

namespace fs = std::filesystem;

namespace {

int sqz(const fs::path& folder, const fs::path& png) {
  dialogs_test::Changes applicant = dialogs_test::filled_applicant();
  for (const char* date : {"S_1011", "S_1012", "S_1013"}) applicant.bookmarks.erase(date);  // today's, as a new form shows
  dialogs_test::write_section(dialogs_test::sqz_section, applicant, folder / "form.docx");
  document::Application::instance().open(folder / "form.docx");
  dialogs::FixedToday fixed({2024, 3, 8});
  dialogs::SQZ form;
  form.load();
  const int status = dialogs_test::save_screenshot(form, form.txtUserName, png);
  form.unload();
  return status;
}

#if defined(FD_EDITION_SPECIAL)
int jl(const fs::path& folder, const fs::path& png) {
  dialogs_test::write_section(dialogs_test::jl_section,
                              {.captions = {{"lblGZJL_3069", "2004-09 至 2007-07"}},
                               .bookmarks = {{"S_3070", "中国科学院物理研究所"}, {"S_3071", "助理研究员"},
                                             {"S_3072", "低维量子材料的输运性质"},
                                             {"S_3072_N", "样品制备与低温输运测量；\r数据分析。"}}},
                              folder / "form.docx");
  auto doc = document::Application::instance().open(folder / "form.docx");
  special::JL form;
  form.Num = 3069;
  form.QZNY_Object = document::control_object(doc, u"lblGZJL_3069");
  form.load();
  const int status = dialogs_test::save_screenshot(form, form.txtJL_DW, png);
  form.unload();
  return status;
}
#else
int jl(const fs::path& folder, const fs::path& png) {
  dialogs_test::write_section(dialogs_test::jl_general_section,
                              {.captions = {{"lblJL_32", "2004.9-2007.7"}},
                               .bookmarks = {{"S_3033", "中国科学院物理研究所"},
                                             {"S_3034", "低维量子材料的输运性质：样品制备与低温输运测量。"},
                                             {"S_3035", "主要完成人"}}},
                              folder / "form.docx");
  document::Application::instance().open(folder / "form.docx");
  general::JL form;
  form.JLNum = u"33";
  form.load();
  const int status = dialogs_test::save_screenshot(form, form.txtJL_QZNY, png);
  form.unload();
  return status;
}
#endif

int sbxm(const fs::path& folder, const fs::path& png) {
  dialogs_test::write_section(dialogs_test::sbxm_section(),
                              {.captions = {{"SBXM_ZN", "复杂网络上的传播动力学研究"}},
                               .bookmarks = {{"S_4002", "Spreading dynamics on complex networks"},
                                             {"S_4003", "1"},
                                             {"S_4006", "1"},
                                             {"S_4007", "1"},
                                             {dialogs_test::funding_bookmark(), "合作导师课题经费20万元"},
                                             {"S_4016", "二等，第12批"}}},
                              folder / "form.docx");
  document::Application::instance().open(folder / "form.docx");
  dialogs_test::Sbxm form;
  form.load();
  const int status = dialogs_test::save_screenshot(form, form.Text_4001, png);
  form.unload();
  return status;
}

int jbxx(const fs::path& folder, const fs::path& png) {
  dialogs_test::write_section(dialogs_test::jbxx_section(), dialogs_test::jbxx_filled(), folder / "form.docx");
  document::Application::instance().open(folder / "form.docx");
  dialogs_test::Jbxx form;
  form.load();
  const int status = dialogs_test::save_screenshot(form, form.txtName, png);
  form.unload();
  return status;
}

#if !defined(FD_EDITION_SPECIAL)
int xwqk(const fs::path& folder, const fs::path& png) {
  const char* filled[] = {"某大学", "物理学", "张三", "2001-07", "某研究所", "光学", "李四",
                          "2005-07", "某研究院", "凝聚态物理", "王五"};
  std::map<std::string, std::string> bookmarks;
  for (std::size_t i = 1; i < dialogs_test::xwqk_storage.size(); ++i)
    bookmarks[dialogs_test::xwqk_storage[i].second] = filled[i - 1];
  dialogs_test::write_section(dialogs_test::xwqk_section, {.captions = {{"lblXWQK", "1998-07"}}, .bookmarks = bookmarks},
                              folder / "form.docx");
  document::Application::instance().open(folder / "form.docx");
  general::XWQK form;
  form.load();
  const int status = dialogs_test::save_screenshot(form, form.txtXS_NY, png);
  form.unload();
  return status;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  const std::string dialog = argc == 3 ? argv[1] : "";
#if defined(FD_EDITION_SPECIAL)
  const bool known = dialog == "sqz" || dialog == "jbxx" || dialog == "jl" || dialog == "sbxm";
#else
  const bool known = dialog == "sqz" || dialog == "jbxx" || dialog == "jl" || dialog == "sbxm" || dialog == "xwqk";
#endif
  if (!known) {
    std::cerr << "usage: " << argv[0] << " DIALOG OUTPUT.png   (DIALOG: sqz, jbxx, jl, sbxm"
#if !defined(FD_EDITION_SPECIAL)
              << " or xwqk"
#endif
              << ")\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  fixtures::EditionFolder folder(fixtures::EditionFolder::settings_only);
  int status = 1;
#if !defined(FD_EDITION_SPECIAL)
  if (dialog == "xwqk") status = xwqk(folder.path(), argv[2]);
#endif
  if (dialog == "sqz") status = sqz(folder.path(), argv[2]);
  if (dialog == "jl") status = jl(folder.path(), argv[2]);
  if (dialog == "sbxm") status = sbxm(folder.path(), argv[2]);
  if (dialog == "jbxx") status = jbxx(folder.path(), argv[2]);
  document::Application::instance().close_all();
  return status;
}
