#include "platform/ui/text_box.h"

#include "platform/ui/members.h"

namespace ui {

using automation::ParamType;
using automation::Variant;

TextBox::TextBox(Text name) : Control(std::move(name), ControlKind::text_box) {}

void TextBox::set_text(TextView text) {
  if (text_ == text) return;
  text_ = Text(text);
  changed(Property::text);
}

void TextBox::type_text(TextView text) {
  if (max_length_ > 0 && text.size() > static_cast<std::size_t>(max_length_))
    text = text.substr(0, static_cast<std::size_t>(max_length_));
  set_text(text);
}

void TextBox::set_max_length(int n) {
  if (n < 0) automation::raise(380, "无效的属性值: MaxLength");
  max_length_ = n;
  changed(Property::max_length);
}

const automation::InterfaceInfo& TextBox::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"TextBox", u"", {}};
    i.members.push_back(members::property(automation::dispid_value, u"Text", ParamType::text));
    i.members.push_back(members::property(members::max_length, u"MaxLength", ParamType::i4));
    add_common_members(i);
    return i;
  }();
  return info;
}

Variant TextBox::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  Variant result;
  if (dispatch_common(member, kind, args, result)) return result;
  const bool put = kind & automation::invoke_put;
  if (member.id == members::max_length) {
    if (put) set_max_length(args.back().to_i4());
    else result = Variant(static_cast<std::int32_t>(max_length_));
    return result;
  }
  if (put) set_text(args.back().to_text());
  else result = Variant(text_);
  return result;
}

}  // namespace ui
