#pragma once
// Draws a loaded dialog as the applicant sees it, with its widgets, into a
// PNG (the screenshot programs of docs/make-screenshots.sh, run under
// xvfb-run with a CJK font). `focus` gets the focus first; the form is
// unloaded afterwards. Returns the program's exit status.

#include <iostream>

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include "platform/ui/form.h"
#include "platform/ui/qt/form_dialog.h"

namespace dialogs_test {

inline int grab_dialog(QApplication& app, ui::Form& form, ui::Control* focus, const char* png) {
  int status = 1;
  {
    ui::qt::FormDialog dialog(form, nullptr);
    dialog.show();
    if (focus) focus->set_focus();
    QTimer::singleShot(300, [&] {
      status = dialog.grab().save(QString::fromLocal8Bit(png)) ? 0 : 1;
      app.quit();
    });
    app.exec();
    form.unload();
  }
  if (status != 0) std::cerr << "could not write " << png << "\n";
  return status;
}

}  // namespace dialogs_test
