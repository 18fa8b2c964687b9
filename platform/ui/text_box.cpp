#include "platform/ui/text_box.h"

#include "platform/ui/members.h"

namespace ui {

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

const automation::Dispatcher& TextBox::member_table() const {
  static const automation::MemberTable<TextBox> table = [] {
    automation::MemberTable<TextBox> t(u"TextBox", u"");
    t.property(automation::dispid_value, u"Text", &TextBox::text, &TextBox::set_text)
        .property(members::max_length, u"MaxLength", &TextBox::max_length, &TextBox::set_max_length);
    add_common_members(t);
    return t;
  }();
  return table;
}

}  // namespace ui
