// Draws JBXX of the edition this program is built for, on a filled
// section, into a PNG:
//   xvfb-run -a jbxx_screenshot docs/images/jbxx.png            (special)
//   xvfb-run -a jbxx_screenshot_general docs/images/jbxx-general.png
// The dialog opens through ShowForm_JBXX as the form's click opens it, and
// its window is grabbed with its widgets.

#include <iostream>

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

#include "core/tavrin.h"
#include "platform/document/application.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/jbxx_section.h"

namespace {

dialogs_test::Changes shown_section() {
  if (core::edition().kind == core::Edition::special) return dialogs_test::jbxx_special_filled;
  return {.captions = {{"lblName", "张三"}},
          .bookmarks = {{"S_3008_1", "女"}, {"S_3009", "1981-11-2"}, {"S_3010", "110101198111020021"},
                        {"S_3011_1", "中国"}, {"S_3011", "156"}, {"S_3012_1", "汉族"}, {"S_3012", "1"},
                        {"S_3013", "2005-9-1"}, {"S_3014", "2007-8-31"}}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  fixtures::EditionFolder folder(fixtures::EditionFolder::settings_only);
  dialogs_test::write_section(dialogs_test::jbxx_section(), shown_section(), folder.path() / "form.docx");
  document::Application::instance().open(folder.path() / "form.docx");

  int status = 1;
  ui::qt::QtToolkit qt;
  ui::set_toolkit(&qt);
  QTimer::singleShot(300, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog) {
      status = dialog->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
      dialog->close();
    }
  });
  QTimer::singleShot(0, [] {
    if (QWidget* dialog = QApplication::activeModalWidget())
      if (auto* name = dialog->findChild<QLineEdit*>("txtName")) name->setFocus();
  });
  automation::make_object<core::Tavrin>()->ShowForm_JBXX();
  ui::set_toolkit(nullptr);
  document::Application::instance().close_all();
  if (status != 0) std::cerr << "could not write " << argv[1] << "\n";
  return status;
}
