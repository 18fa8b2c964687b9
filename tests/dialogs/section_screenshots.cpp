// Draws the fixed-section dialogs of one edition, filled in, into PNGs:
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

#include "platform/document/application.h"
#include "tests/dialogs/jbxx_section.h"
#include "tests/dialogs/sbxm_section.h"
#include "tests/dialogs/screenshot.h"
#if !defined(FD_EDITION_SPECIAL)
#include "editions/general/xwqk.h"
#include "tests/dialogs/xwqk_section.h"
#endif

namespace fs = std::filesystem;

namespace {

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
  const bool known = dialog == "sbxm" || dialog == "jbxx";
#else
  const bool known = dialog == "sbxm" || dialog == "jbxx" || dialog == "xwqk";
#endif
  if (!known) {
    std::cerr << "usage: " << argv[0] << " DIALOG OUTPUT.png   (DIALOG: sbxm, jbxx"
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
  if (dialog == "sbxm") status = sbxm(folder.path(), argv[2]);
  if (dialog == "jbxx") status = jbxx(folder.path(), argv[2]);
  document::Application::instance().close_all();
  return status;
}
