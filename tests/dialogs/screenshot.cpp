#include "tests/dialogs/screenshot.h"

#include <iostream>

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include "platform/ui/qt/form_dialog.h"

namespace dialogs_test {

int save_screenshot(ui::Form& form, ui::Control& focus, const std::filesystem::path& png) {
  int status = 1;
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  focus.set_focus();
  QTimer::singleShot(300, [&] {
    status = dialog.grab().save(QString::fromStdString(png.string())) ? 0 : 1;
    QApplication::quit();
  });
  QApplication::exec();
  if (status != 0) std::cerr << "could not write " << png << "\n";
  return status;
}

}  // namespace dialogs_test
