#pragma once
// A tick box: value 0 (not ticked), 1 (ticked) or 2 (greyed). Click runs on
// every change of the value, whether the user clicked or code set it, and
// not when the value is set to what it already is.

#include <functional>

#include "platform/ui/control.h"

namespace ui {

class TickBox : public Control {
 public:
  explicit TickBox(Text name, Text caption = {});

  static constexpr int unticked = 0;
  static constexpr int ticked = 1;
  static constexpr int greyed = 2;

  int value() const { return value_; }
  bool is_ticked() const { return value_ == ticked; }
  // Values other than 0, 1 and 2 are an error (380).
  void set_value(int value);
  // The user clicks the box: a ticked box becomes unticked, any other ticked.
  void user_click();

  const Text& caption() const { return caption_; }
  void set_caption(TextView caption);
  // The caption stands to the left of the box instead of the right.
  bool caption_left() const { return caption_left_; }
  void set_caption_left(bool on) { caption_left_ = on; }

  std::function<void()> on_click;

 protected:
  const automation::Dispatcher& member_table() const override;

 private:
  Text caption_;
  int value_ = unticked;
  bool caption_left_ = false;
};

}  // namespace ui
