#pragma once
// A Qt dialog that shows one form of the control model and keeps the two in
// step: what code sets on the model appears in the widgets, what the user
// does in the widgets reaches the model (and its events). Each widget's
// objectName is its control's name.
//
// The window: the form's caption, a fixed border without minimise and
// maximise buttons, laid out from the form's rows, Tab in row order; Esc
// and the close box close it as the form's close box does. Enter goes to
// the form (Form::press_enter: its default button, or what the focused
// control names; a new line in a multi-line box), and the button Enter
// would press is drawn as the default one.
//
// On a screen too small for it (a large scale factor on a small screen) the
// dialog is as large as the screen's free area and its rows scroll; it is
// never placed off the screen.
//
// Screen readers: every widget carries its control's accessible name
// (ui::accessible_name), and every label that names a control is that
// widget's buddy.

#include <map>

#include <QDialog>

#include "platform/ui/form.h"

class QGridLayout;

namespace ui::qt {

class FormDialog : public QDialog, public FormView {
 public:
  FormDialog(Form& form, QWidget* owner);
  ~FormDialog() override;

  Form* form() const { return form_; }
  QWidget* widget_of(const Control& control) const;

  // FormView
  void control_changed(Control& control, Property what) override;
  void focus_changed(Control& control) override;
  void caption_changed() override;
  void form_unloaded(UnloadReason reason) override;

 protected:
  void reject() override;  // Esc
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build_rows(const Layout& layout, QGridLayout* grid);
  QWidget* make_widget(Control& control);
  void connect_widget(Control& control, QWidget* widget);
  void refresh(Control& control, Property what);
  void name_controls();
  void show_enter_target();
  void detach();

  Form* form_;
  std::map<const Control*, QWidget*> widgets_;
  QMetaObject::Connection focus_connection_;
  QMetaObject::Connection focus_scroll_;
};

}  // namespace ui::qt
