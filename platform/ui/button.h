#pragma once
// A push button with a caption and a Click event.

#include <functional>

#include "platform/ui/captioned_control.h"

namespace ui {

class Button : public CaptionedControl {
 public:
  explicit Button(Text name, Text caption = {});

  // The user presses the button (nothing happens while it is disabled).
  void click();

  std::function<void()> on_click;

 protected:
  const automation::Dispatcher& member_table() const override;
};

}  // namespace ui
