#pragma once
// A drop-down list that accepts only its items (no free text). Its default
// member is the text of the selected item.

#include "platform/ui/item_list.h"

namespace ui {

class ComboBox : public ItemList {
 public:
  explicit ComboBox(Text name);

  // Setting the text to something that is not an item is an error (383),
  // as it is for a list that accepts only its items.
  void set_text(TextView item) override;

  int width_chars() const { return width_chars_; }
  void set_width_chars(int n) { width_chars_ = n; }

 protected:
  const automation::Dispatcher& member_table() const override;

 private:
  int width_chars_ = 0;
};

}  // namespace ui
