#pragma once
// What the drop-down list and the list box share: a list of item texts with
// at most one selected, a Text default member that is the selected item, and
// Click whenever the selection changes, by the user or by code.

#include <functional>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class ItemList : public Control {
 public:
  const std::vector<Text>& items() const { return items_; }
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

  const automation::InterfaceInfo& interface_info() const override = 0;

 protected:
  ItemList(Text name, ControlKind kind, bool clear_clicks);
  // Adds the list members and the members every control has.
  static void add_members(automation::InterfaceInfo& info);
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  std::vector<Text> items_;
  int index_ = -1;
  bool clear_clicks_;  // a drop-down list runs Click when Clear drops its selection
};

}  // namespace ui
