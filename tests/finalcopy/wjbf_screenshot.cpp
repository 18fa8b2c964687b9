// Draws WJBF as the applicant sees it after "生成打印稿", into a PNG:
//   xvfb-run -a wjbf_screenshot docs/images/wjbf.png
// The dialog loads from the copy request the form's binding leaves, exactly
// as ShowForm_WJBF loads it, and is grabbed with its widgets.

#include <iostream>

#include <QApplication>

#include "core/sys_conndb.h"
#include "finalcopy/wjbf.h"
#include "tests/dialogs/screenshot.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wjbf_screenshot OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  text::Text fp = u"/home/zhangsan/申请书/Kelvane.docx", fn = u"Kelvane.docx", name = u"张三", id = u"2024001";
  automation::make_object<core::Sys_ConnDb>()->Set_Wfile(fp, fn, name, id);
  finalcopy::WJBF form;
  form.load();
  const int status = dialogs_test::save_screenshot(form, form.Text2, argv[1]);
  form.unload();
  return status;
}
