#pragma once
// A dialog form: its controls, its layout, and its lifecycle.
//
// A form is created (its properties may be set), loaded when it is shown
// (Load runs), shown until it unloads, and unloaded (Unload runs) by code
// or by the window's close box. Unload called from inside a handler takes
// effect at once (the Unload event runs, the window will close) while the
// rest of that handler goes on running.
//
// A dialog is a subclass: it adds its controls as members, declares its
// layout once in its constructor, names its default button there (its OK:
// set_default_button), wires the controls' events there, and overrides
// on_load and on_unload.
//
// The keyboard, in every renderer: Enter presses the default button (a
// focused button presses itself; a control may name a button of its own
// with set_enter_button; in a multi-line text box Enter starts a new line),
// Esc is the close box, Tab follows the layout's rows. Screen readers hear
// each control by the label that names it on the form (accessible_names.h).

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/control.h"
#include "platform/ui/form_view.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"
#include "platform/ui/list_box.h"
#include "platform/ui/picture.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tick_box.h"

namespace ui {

enum class BorderStyle { fixed_single, none, sizable };
enum class StartPosition { center_owner, center_screen, windows_default };
enum class FormState { created, loaded, unloaded };

class Form {
 public:
  Form(Text name, Text caption);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const Text& name() const { return name_; }
  const Text& caption() const { return caption_; }
  void set_caption(TextView caption);

  // Window style. The defaults are those of every section dialog: a fixed
  // border without minimise and maximise buttons, centred on its owner.
  BorderStyle border_style() const { return border_style_; }
  void set_border_style(BorderStyle style) { border_style_ = style; }
  StartPosition start_position() const { return start_position_; }
  void set_start_position(StartPosition p) { start_position_ = p; }
  bool show_in_taskbar() const { return show_in_taskbar_; }
  void set_show_in_taskbar(bool on) { show_in_taskbar_ = on; }
  // Client area in twips (1/1440 inch); 0 lets the layout decide.
  int width_twips() const { return width_twips_; }
  int height_twips() const { return height_twips_; }
  void set_client_size_twips(int width, int height) { width_twips_ = width; height_twips_ = height; }

  Layout& layout() { return layout_; }
  const Layout& layout() const { return layout_; }
  const std::vector<automation::Ref<Control>>& controls() const { return controls_; }
  // The control of that name (exact), or nullptr.
  Control* find(TextView name) const;

  // --- lifecycle ---
  FormState state() const { return state_; }
  bool loaded() const { return state_ == FormState::loaded; }
  UnloadReason unload_reason() const { return unload_reason_; }
  // Runs Load. An error that escapes Load unloads the form (so its Unload
  // event puts the document back in order) and then reaches the caller.
  void load();
  // Unload Me: runs the Unload event once and marks the form unloaded. An
  // error of the Unload event reaches the caller after the form is marked.
  void unload();
  // The window's close box or Esc: unloads like the code would, with
  // errors shown to the user.
  void close_box();

  // --- keyboard ---
  // The button Enter presses: the dialog's OK ("确定"; "添加" where that is
  // its caption). Every dialog names one.
  Button* default_button() const { return default_button_; }
  void set_default_button(Button& button) { default_button_ = &button; }
  // While the focus is on `control`, Enter presses `button` instead (the
  // picker's keyword box searches).
  void set_enter_button(Control& control, Button& button);
  // What Enter presses with the focus where it is now: a focused button
  // itself, else the focused control's own button, else the default button.
  // None while the focus is in a multi-line text box (Enter is a new line).
  Button* enter_target() const;
  // The user presses Enter: enter_target() is clicked (a disabled button
  // does nothing). False when Enter belongs to the focused control.
  bool press_enter();

  // --- focus ---
  Control* focus() const { return focus_; }
  // Code moves the focus (Control::set_focus calls this).
  void move_focus(Control& control);
  // The user moved the focus in the window: recorded, not echoed.
  void note_user_focus(Control* control) { focus_ = control; }

  // Runs an event handler. An error it does not trap is shown to the user
  // in a box titled "提示" and ends the handler; the form stays as it is.
  void run_handler(const std::function<void()>& handler);

  // The renderer that currently shows the form (or none).
  void set_view(FormView* view) { view_ = view; }
  FormView* view() const { return view_; }

 protected:
  // Adds a control owned by the form; the reference stays valid as long as
  // the form lives.
  template <class C, class... A>
  C& add(A&&... args) {
    automation::Ref<C> c = automation::make_object<C>(std::forward<A>(args)...);
    adopt(c.get());
    return *c;
  }
  virtual void on_load() {}
  virtual void on_unload() {}

 private:
  void adopt(Control* control);

  Text name_;
  Text caption_;
  BorderStyle border_style_ = BorderStyle::fixed_single;
  StartPosition start_position_ = StartPosition::center_owner;
  bool show_in_taskbar_ = false;
  int width_twips_ = 0;
  int height_twips_ = 0;
  Layout layout_;
  std::vector<automation::Ref<Control>> controls_;
  FormState state_ = FormState::created;
  UnloadReason unload_reason_ = UnloadReason::code;
  Control* focus_ = nullptr;
  FormView* view_ = nullptr;
  Button* default_button_ = nullptr;
  std::vector<std::pair<const Control*, Button*>> enter_buttons_;
};

}  // namespace ui
