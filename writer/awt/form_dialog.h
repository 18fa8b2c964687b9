#pragma once
// One form of the control model shown as a dialog of Writer's own toolkit
// (com.sun.star.awt: a UnoControlDialog and the models of its controls,
// made through the component context's service manager), kept in step with
// the model as the Qt window keeps its widgets: what code sets on the model
// appears in the controls, what the user types, picks, ticks and clicks
// reaches the model and its events. All behaviour stays in the model; this
// only mirrors it. Each control of the dialog is named as its control.
//
// Why not the Qt window inside Writer: Writer's VCL owns the main thread and
// its event loop, a QApplication wants both for itself, and a Qt 6 beside
// the Qt 5 that a VCL plugin may load clashes in one process. Writer's own
// dialogs run in Writer's loop (a modal one in its nested loop), look like
// Writer's, and reach its accessibility tree.
//
// The keyboard as in the Qt window: Tab in row order, Esc and the close box
// are the form's close box, Enter presses what Form::enter_target names
// (marked as the dialog's default button, which Writer presses on Enter; a
// multi-line box keeps Enter for a new line). Screen readers hear every
// control by ui::accessible_name (the peer's AccessibleName; labels do not
// name controls on their own, so Writer's guess by position stays out).
//
// The same code runs in a UNO client against a Writer of its own (tests):
// the dialog then lives in that Writer and its events call back here.

#include <map>

#include <rtl/ref.hxx>

#include <com/sun/star/awt/XControl.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "platform/ui/form.h"
#include "writer/awt/dialog_layout.h"

namespace writer::awt {

namespace css = com::sun::star;

class FormDialog : public ui::FormView {
 public:
  FormDialog(css::uno::Reference<css::uno::XComponentContext> context, ui::Form& form,
             const css::uno::Reference<css::awt::XWindowPeer>& parent);
  ~FormDialog() override;
  FormDialog(const FormDialog&) = delete;
  FormDialog& operator=(const FormDialog&) = delete;

  // Shows the dialog modally (Writer's nested loop) until the form unloads.
  // When the dialog ends with the form still loaded (Esc, the close box, a
  // headless Writer that shows no dialogs), the form closes as by its close
  // box: this never waits for a dialog that is not there.
  void execute();
  // Shows the dialog and returns; it goes when the form unloads.
  void show();

  // The form while it is shown; nullptr once it unloaded.
  ui::Form* form() const { return form_; }
  bool modal() const { return modal_; }
  css::uno::Reference<css::awt::XControl> dialog() const { return dialog_; }
  css::uno::Reference<css::awt::XWindowPeer> peer() const;
  // The dialog's control showing `control`, or none.
  css::uno::Reference<css::awt::XControl> control_of(const ui::Control& control) const;

  // FormView
  void control_changed(ui::Control& control, ui::Property what) override;
  void focus_changed(ui::Control& control) override;
  void caption_changed() override;
  void form_unloaded(ui::UnloadReason reason) override;

 private:
  class Listener;
  friend class Listener;
  struct Widget {
    css::uno::Reference<css::awt::XControl> control;
    css::uno::Reference<css::beans::XPropertySet> model;
  };

  // The peer, the controls' listeners, the layout, the names.
  void build(ui::Form& form);
  void add_model(ui::Control& control, sal_Int16 tab_index);
  void listen(ui::Control& control, const Widget& widget);
  DialogPlan plan_layout() const;
  void lay_out(const DialogPlan& plan);
  Size measure(const ui::Control& control, const css::uno::Reference<css::awt::XControl>& measuring) const;
  void centre_on_parent();
  void refresh(ui::Control& control, ui::Property what);
  void name_controls();
  void show_enter_target();
  void detach();
  const Widget* widget_of(const ui::Control& control) const;

  // What the user did, from the listeners.
  void user_typed(ui::Control& control);
  void user_picked(ui::Control& control);
  void user_pressed(ui::Control& control);
  void user_focused(ui::Control& control);
  void user_closed();
  void dialog_shown();

  css::uno::Reference<css::uno::XComponentContext> context_;
  ui::Form* form_;
  css::uno::Reference<css::awt::XWindowPeer> parent_;
  css::uno::Reference<css::beans::XPropertySet> dialog_model_;
  css::uno::Reference<css::awt::XControl> dialog_;
  std::map<const ui::Control*, Widget> widgets_;
  std::vector<rtl::Reference<Listener>> listeners_;
  const ui::Button* default_shown_ = nullptr;
  bool default_known_ = false;
  bool modal_ = false;
  // Set while this writes to the controls: what the controls report back
  // then is its own doing, not the user's.
  bool writing_ = false;
};

}  // namespace writer::awt
