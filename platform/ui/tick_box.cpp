#include "platform/ui/tick_box.h"

#include "platform/ui/members.h"

namespace ui {

using automation::ParamType;
using automation::Variant;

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

const automation::InterfaceInfo& TickBox::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"CheckBox", u"", {}};
    i.members.push_back(members::property(automation::dispid_value, u"Value", ParamType::i2));
    i.members.push_back(members::property(members::caption, u"Caption", ParamType::text));
    add_common_members(i);
    return i;
  }();
  return info;
}

Variant TickBox::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  Variant result;
  if (dispatch_common(member, kind, args, result)) return result;
  const bool put = kind & automation::invoke_put;
  if (member.id == members::caption) {
    if (put) set_caption(args.back().to_text());
    else result = Variant(caption_);
    return result;
  }
  if (put) set_value(args.back().to_i2());
  else result = Variant(static_cast<std::int16_t>(value_));
  return result;
}

}  // namespace ui
