#pragma once
// What a renderer (the Qt window, the scripted user) hears from a form
// while it shows it. Changes the view itself makes are not echoed back.

#include "platform/ui/control.h"

namespace ui {

enum class UnloadReason { code, close_box };

class FormView {
 public:
  virtual ~FormView() = default;
  virtual void control_changed(Control& control, Property what) = 0;
  // Code moved the focus (SetFocus).
  virtual void focus_changed(Control& control) = 0;
  virtual void caption_changed() {}
  // The form unloaded; the view closes its window once the running handler
  // has returned.
  virtual void form_unloaded(UnloadReason reason) = 0;
};

}  // namespace ui
