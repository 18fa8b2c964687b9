#include "platform/ui/list_box.h"

#include "platform/ui/list_members.h"

namespace ui {

using automation::Variant;

ListBox::ListBox(Text name) : Control(std::move(name), ControlKind::list_box) {}

void ListBox::add_item(TextView item) {
  items_.emplace_back(item);
  changed(Property::items);
}

void ListBox::clear() {
  items_.clear();
  index_ = -1;
  changed(Property::items);
}

void ListBox::set_list_index(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size()))
    automation::raise(380, "无效的属性值: " + text::to_utf8(name()) + ".ListIndex");
  if (index == index_) return;
  index_ = index;
  changed(Property::selection);
  fire(on_click);
}

Text ListBox::text() const {
  return index_ < 0 ? Text() : items_[static_cast<std::size_t>(index_)];
}

bool ListBox::select_text(TextView item) {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item) {
      set_list_index(static_cast<int>(i));
      return true;
    }
  return false;
}

void ListBox::user_double_click(int index) {
  if (!enabled()) return;
  set_list_index(index);
  fire(on_dbl_click);
}

const automation::InterfaceInfo& ListBox::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"ListBox", u"", {}};
    members::add_list_members(i);
    add_common_members(i);
    return i;
  }();
  return info;
}

Variant ListBox::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  Variant result;
  if (dispatch_common(member, kind, args, result)) return result;
  return members::dispatch_list(*this, member, kind, args);
}

}  // namespace ui
