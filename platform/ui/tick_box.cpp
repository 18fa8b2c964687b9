#include "platform/ui/tick_box.h"

#include "platform/ui/members.h"

namespace ui {

TickBox::TickBox(Text name, Text caption)
    : Control(std::move(name), ControlKind::tick_box), caption_(std::move(caption)) {}

void TickBox::set_value(int value) {
  if (value < unticked || value > greyed)
    automation::raise(380, "无效的属性值: " + text::to_utf8(name()) + ".Value");
  if (value == value_) return;
  value_ = value;
  changed(Property::value);
  fire(on_click);
}

void TickBox::user_click() {
  if (!enabled()) return;
  set_value(value_ == ticked ? unticked : ticked);
}

void TickBox::set_caption(TextView caption) {
  if (caption_ == caption) return;
  caption_ = Text(caption);
  changed(Property::caption);
}

const automation::Dispatcher& TickBox::member_table() const {
  static const automation::MemberTable<TickBox> table = [] {
    automation::MemberTable<TickBox> t(u"CheckBox", u"");
    t.property<std::int16_t>(automation::dispid_value, u"Value", &TickBox::value, &TickBox::set_value)
        .property(members::caption, u"Caption", &TickBox::caption, &TickBox::set_caption);
    add_common_members(t);
    return t;
  }();
  return table;
}

}  // namespace ui
