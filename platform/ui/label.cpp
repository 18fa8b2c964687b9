#include "platform/ui/label.h"

#include "platform/ui/members.h"

namespace ui {

Label::Label(Text name, Text caption)
    : CaptionedControl(std::move(name), ControlKind::label, std::move(caption)) {}

void Label::set_color(TextColor color) {
  if (color_ == color) return;
  color_ = color;
  changed(Property::color);
}

const automation::InterfaceInfo& Label::interface_info() const {
  static const automation::InterfaceInfo info = captioned_interface(u"Label", automation::dispid_value);
  return info;
}

}  // namespace ui
