#include "platform/ui/list_box.h"

namespace ui {

ListBox::ListBox(Text name) : ItemList(std::move(name), ControlKind::list_box, false) {}

void ListBox::user_double_click(int index) {
  if (!enabled()) return;
  set_list_index(index);
  fire(on_dbl_click);
}

const automation::Dispatcher& ListBox::member_table() const {
  static const automation::MemberTable<ListBox> table = list_members<ListBox>(u"ListBox");
  return table;
}

}  // namespace ui
