#pragma once
// A drop-down list that accepts only its items (no free text). Its default
// member is the text of the selected item. Click runs whenever the selected
// item changes, by the user or by code.

#include <functional>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class ComboBox : public Control {
 public:
  explicit ComboBox(Text name);

  const std::vector<Text>& items() const { return items_; }
  void add_item(TextView item);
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
  // Setting the text to something that is not an item is an error (383),
  // as it is for a list that accepts only its items.
  void set_text(TextView item);

  int width_chars() const { return width_chars_; }
  void set_width_chars(int n) { width_chars_ = n; }

  std::function<void()> on_click;

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  std::vector<Text> items_;
  int index_ = -1;
  int width_chars_ = 0;
};

}  // namespace ui
