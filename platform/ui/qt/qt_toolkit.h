#pragma once
// The toolkit of the desktop host: forms as Qt dialogs, message boxes with
// Chinese buttons, the folder browser. Needs a QApplication.

#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/ui/toolkit.h"

namespace ui::qt {

class FormDialog;

class QtToolkit : public Toolkit {
 public:
  // Dialogs open centred on `main_window` (or on the dialog below them).
  explicit QtToolkit(QWidget* main_window = nullptr);

  void run_modal(Form& form) override;
  void show_modeless(Form& form) override;
  Answer message_box(const Message& message) override;
  std::optional<text::Text> browse_folder(const Form* owner, text::TextView title, text::TextView start) override;
  // In the main window's status bar, when it is a QMainWindow.
  void show_status(text::TextView text) override;

  // The window new dialogs and boxes belong to: the top dialog, else the
  // main window.
  QWidget* owner() const;

 private:
  QPointer<QWidget> main_window_;
  std::vector<QPointer<QWidget>> open_;
};

}  // namespace ui::qt
