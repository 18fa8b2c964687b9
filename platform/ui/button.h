#pragma once
// A push button with a caption and a Click event.

#include <functional>

#include "platform/ui/control.h"

namespace ui {

class Button : public Control {
 public:
  explicit Button(Text name, Text caption = {});

  const Text& caption() const { return caption_; }
  void set_caption(TextView caption);
  // The user presses the button (nothing happens while it is disabled).
  void click();

  std::function<void()> on_click;

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  Text caption_;
};

}  // namespace ui
