#include "platform/ui/list_box.h"

namespace ui {

ListBox::ListBox(Text name) : ItemList(std::move(name), ControlKind::list_box, false) {}

void ListBox::user_double_click(int index) {
  if (!enabled()) return;
  set_list_index(index);
  fire(on_dbl_click);
}

const automation::InterfaceInfo& ListBox::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"ListBox", u"", {}};
    add_members(i);
    return i;
  }();
  return info;
}

}  // namespace ui
