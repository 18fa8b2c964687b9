#include "platform/ui/combo_box.h"

namespace ui {

ComboBox::ComboBox(Text name) : ItemList(std::move(name), ControlKind::combo_box, true) {}

void ComboBox::set_text(TextView item) {
  if (!select_text(item))
    automation::raise(383, "'Text' 属性为只读: " + text::to_utf8(name()) + " 中没有 \"" +
                               text::to_utf8(item) + "\"");
}

const automation::Dispatcher& ComboBox::member_table() const {
  static const automation::MemberTable<ComboBox> table = list_members<ComboBox>(u"ComboBox");
  return table;
}

}  // namespace ui
