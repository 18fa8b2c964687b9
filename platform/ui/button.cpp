#include "platform/ui/button.h"

#include "platform/ui/members.h"

namespace ui {

Button::Button(Text name, Text caption)
    : CaptionedControl(std::move(name), ControlKind::button, std::move(caption)) {}

void Button::click() {
  if (!enabled() || !visible()) return;
  fire(on_click);
}

const automation::InterfaceInfo& Button::interface_info() const {
  static const automation::InterfaceInfo info = captioned_interface(u"CommandButton", members::caption);
  return info;
}

}  // namespace ui
