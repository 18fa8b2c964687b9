#include "platform/ui/button.h"

#include "platform/ui/members.h"

namespace ui {

Button::Button(Text name, Text caption)
    : CaptionedControl(std::move(name), ControlKind::button, std::move(caption)) {}

void Button::click() {
  if (!enabled() || !visible()) return;
  fire(on_click);
}

const automation::Dispatcher& Button::member_table() const {
  static const automation::MemberTable<Button> table = captioned_members<Button>(u"CommandButton", members::caption);
  return table;
}

}  // namespace ui
