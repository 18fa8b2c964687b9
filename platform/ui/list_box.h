#pragma once
// A list of rows with at most one selected. Its default member is the text
// of the selected row (empty when none); DblClick runs when the user
// double-clicks a row.

#include <functional>

#include "platform/ui/item_list.h"

namespace ui {

class ListBox : public ItemList {
 public:
  explicit ListBox(Text name);

  // Setting the text selects the row of that text, if there is one.
  void set_text(TextView item) override { select_text(item); }

  // The user double-clicks row `index`: it becomes selected, then DblClick.
  void user_double_click(int index);

  // Rows the layout makes the list high.
  int visible_rows() const { return visible_rows_; }
  void set_visible_rows(int n) { visible_rows_ = n; }

  std::function<void()> on_dbl_click;

 protected:
  const automation::Dispatcher& member_table() const override;

 private:
  int visible_rows_ = 10;
};

}  // namespace ui
