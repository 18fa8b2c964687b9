// Draws WJBF as the applicant sees it after "生成打印稿", into a PNG:
//   xvfb-run -a wjbf_screenshot docs/images/wjbf.png
// The dialog loads from the copy request the form's binding leaves, exactly
// as ShowForm_WJBF loads it, and is grabbed with its widgets.

#include <iostream>

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include "core/sys_conndb.h"
#include "finalcopy/wjbf.h"
#include "platform/ui/qt/form_dialog.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: wjbf_screenshot OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  text::Text fp = u"/home/zhangsan/申请书/Kelvane.docx", fn = u"Kelvane.docx", name = u"张三", id = u"2024001";
  automation::make_object<core::Sys_ConnDb>()->Set_Wfile(fp, fn, name, id);

  int status = 1;
  {
    finalcopy::WJBF form;
    form.load();
    ui::qt::FormDialog dialog(form, nullptr);
    dialog.show();
    form.Text2.set_focus();
    QTimer::singleShot(300, [&] {
      status = dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
      app.quit();
    });
    app.exec();
    form.unload();
  }
  if (status != 0) std::cerr << "could not write " << argv[1] << "\n";
  return status;
}
