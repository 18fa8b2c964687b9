#pragma once
// What the drop-down list and the list box share: a list of item texts with
// at most one selected, a Text default member that is the selected item, and
// Click whenever the selection changes, by the user or by code.

#include <functional>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/members.h"

namespace ui {

class ItemList : public Control {
 public:
  const std::vector<Text>& items() const { return items_; }
  int list_count() const { return static_cast<int>(items_.size()); }
  // The text of item `index`; empty when there is no such item.
  Text item(int index) const;
  void add_item(TextView item);
  // Replaces every item at once (one change for a long list) and selects none.
  void set_items(std::vector<Text> items);
  void clear();

  // -1 when nothing is selected.
  int list_index() const { return index_; }
  // An index outside -1 .. items-1 is an error (380).
  void set_list_index(int index);
  // The selected item's text, empty when nothing is selected.
  Text text() const;
  // Selects the first item equal to `item`; when none is equal the
  // selection stays as it was and the result is false.
  bool select_text(TextView item);
  virtual void set_text(TextView item) = 0;

  std::function<void()> on_click;

 protected:
  ItemList(Text name, ControlKind kind, bool clear_clicks);
  // A table of the list members (Text as the default member, ListIndex,
  // ListCount, AddItem, Clear, List(i)) and the members every control has.
  template <class L>
  static automation::MemberTable<L> list_members(text::TextView interface_name) {
    automation::MemberTable<L> t(Text(interface_name), u"");
    t.property(automation::dispid_value, u"Text", &ItemList::text, &ItemList::set_text)
        .property(members::list_index, u"ListIndex", &ItemList::list_index, &ItemList::set_list_index)
        .property(members::list_count, u"ListCount", &ItemList::list_count)
        .method(members::add_item, u"AddItem", &ItemList::add_item, {u"Item"})
        .method(members::clear, u"Clear", &ItemList::clear)
        .property(members::list, u"List", &ItemList::item, {u"Index"})
        .also_method();
    add_common_members(t);
    return t;
  }

 private:
  std::vector<Text> items_;
  int index_ = -1;
  bool clear_clicks_;  // a drop-down list runs Click when Clear drops its selection
};

}  // namespace ui
