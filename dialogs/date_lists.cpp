#include "dialogs/date_lists.h"

#include "dialogs/today.h"

namespace dialogs {

int current_year() { return today().year; }

void add_years(ui::ComboBox& list, int first, int last) {
  for (int y = first; y <= last; ++y) list.add_item(text::number(y));
}

void add_two_digit(ui::ComboBox& list, int first, int last) {
  for (int n = first; n <= last; ++n) {
    text::Text t = text::number(n);
    if (t.size() < 2) t.insert(0, 1, u'0');
    list.add_item(t);
  }
}

void fill_year_and_month_lists(const std::vector<ui::ComboBox*>& year_lists,
                               const std::vector<ui::ComboBox*>& month_lists) {
  const int last = current_year();
  for (ui::ComboBox* list : year_lists) add_years(*list, first_list_year, last);
  for (ui::ComboBox* list : year_lists) list->set_list_index(0);
  for (ui::ComboBox* list : month_lists) add_two_digit(*list, 1, 12);
  for (ui::ComboBox* list : month_lists) list->set_list_index(0);
}

}  // namespace dialogs
