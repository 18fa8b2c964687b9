#include "platform/ui/label.h"

namespace ui {

Label::Label(Text name, Text caption)
    : CaptionedControl(std::move(name), ControlKind::label, std::move(caption)) {}

void Label::set_color(TextColor color) {
  if (color_ == color) return;
  color_ = color;
  changed(Property::color);
}

const automation::Dispatcher& Label::member_table() const {
  static const automation::MemberTable<Label> table = captioned_members<Label>(u"Label", automation::dispid_value);
  return table;
}

}  // namespace ui
