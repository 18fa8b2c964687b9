#pragma once
// What the screenshot programs share: a loaded dialog shown in its Qt
// window with the focus where the applicant starts, grabbed into a PNG once
// it has painted.

#include <iostream>

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include "platform/ui/form.h"
#include "platform/ui/qt/form_dialog.h"

namespace dialogs_test {

// Shows `form` (already loaded), grabs it into `out` and unloads it.
// The exit status for main: 0 when the picture was written.
inline int grab_dialog(QApplication& app, ui::Form& form, ui::Control& focus, const char* out) {
  int status = 1;
  {
    ui::qt::FormDialog dialog(form, nullptr);
    dialog.show();
    focus.set_focus();
    QTimer::singleShot(300, [&] {
      status = dialog.grab().save(QString::fromLocal8Bit(out)) ? 0 : 1;
      app.quit();
    });
    app.exec();
    form.unload();
  }
  if (status != 0) std::cerr << "could not write " << out << "\n";
  return status;
}

}  // namespace dialogs_test
