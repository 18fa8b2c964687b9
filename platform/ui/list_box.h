#pragma once
// A list of rows with at most one selected. Its default member is the text
// of the selected row (empty when none). Click runs when the selection
// changes; DblClick when the user double-clicks a row.

#include <functional>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

class ListBox : public Control {
 public:
  explicit ListBox(Text name);

  const std::vector<Text>& items() const { return items_; }
  void add_item(TextView item);
  void clear();

  int list_index() const { return index_; }
  void set_list_index(int index);  // -1 .. items-1, else error 380
  Text text() const;
  bool select_text(TextView item);
  // Setting the text selects the row of that text, if there is one.
  void set_text(TextView item) { select_text(item); }

  // The user double-clicks row `index`: it becomes selected, then DblClick.
  void user_double_click(int index);

  // Rows the layout makes the list high.
  int visible_rows() const { return visible_rows_; }
  void set_visible_rows(int n) { visible_rows_ = n; }

  std::function<void()> on_click;
  std::function<void()> on_dbl_click;

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  std::vector<Text> items_;
  int index_ = -1;
  int visible_rows_ = 10;
};

}  // namespace ui
