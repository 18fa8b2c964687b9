#include "platform/ui/item_list.h"

namespace ui {

ItemList::ItemList(Text name, ControlKind kind, bool clear_clicks)
    : Control(std::move(name), kind), clear_clicks_(clear_clicks) {}

void ItemList::add_item(TextView item) {
  items_.emplace_back(item);
  changed(Property::items);
}

void ItemList::set_items(std::vector<Text> items) {
  const bool had = index_ != -1;
  items_ = std::move(items);
  index_ = -1;
  changed(Property::items);
  if (had) fire(on_click);
}

void ItemList::clear() {
  items_.clear();
  const bool had = index_ != -1;
  index_ = -1;
  changed(Property::items);
  if (had && clear_clicks_) fire(on_click);
}

void ItemList::set_list_index(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size()))
    automation::raise(380, "无效的属性值: " + text::to_utf8(name()) + ".ListIndex");
  if (index == index_) return;
  index_ = index;
  changed(Property::selection);
  fire(on_click);
}

Text ItemList::item(int index) const {
  if (index < 0 || index >= list_count()) return {};
  return items_[static_cast<std::size_t>(index)];
}

Text ItemList::text() const {
  return index_ < 0 ? Text() : items_[static_cast<std::size_t>(index_)];
}

bool ItemList::select_text(TextView item) {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item) {
      set_list_index(static_cast<int>(i));
      return true;
    }
  return false;
}

}  // namespace ui
