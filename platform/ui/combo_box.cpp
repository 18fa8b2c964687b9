#include "platform/ui/combo_box.h"

#include "platform/ui/list_members.h"

namespace ui {

using automation::Variant;

ComboBox::ComboBox(Text name) : Control(std::move(name), ControlKind::combo_box) {}

void ComboBox::add_item(TextView item) {
  items_.emplace_back(item);
  changed(Property::items);
}

void ComboBox::clear() {
  items_.clear();
  const bool had = index_ != -1;
  index_ = -1;
  changed(Property::items);
  if (had) fire(on_click);
}

void ComboBox::set_list_index(int index) {
  if (index < -1 || index >= static_cast<int>(items_.size()))
    automation::raise(380, "无效的属性值: " + text::to_utf8(name()) + ".ListIndex");
  if (index == index_) return;
  index_ = index;
  changed(Property::selection);
  fire(on_click);
}

Text ComboBox::text() const {
  return index_ < 0 ? Text() : items_[static_cast<std::size_t>(index_)];
}

bool ComboBox::select_text(TextView item) {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == item) {
      set_list_index(static_cast<int>(i));
      return true;
    }
  return false;
}

void ComboBox::set_text(TextView item) {
  if (!select_text(item))
    automation::raise(383, "'Text' 属性为只读: " + text::to_utf8(name()) + " 中没有 \"" +
                               text::to_utf8(item) + "\"");
}

const automation::InterfaceInfo& ComboBox::interface_info() const {
  static const automation::InterfaceInfo info = [] {
    automation::InterfaceInfo i{u"ComboBox", u"", {}};
    members::add_list_members(i);
    add_common_members(i);
    return i;
  }();
  return info;
}

Variant ComboBox::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  Variant result;
  if (dispatch_common(member, kind, args, result)) return result;
  return members::dispatch_list(*this, member, kind, args);
}

}  // namespace ui
