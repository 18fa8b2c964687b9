#pragma once
// The year and month lists of the entry dialogs: years 1960 to the current
// year, months "01" to "12", each list at its first item.

#include <vector>

#include "platform/ui/combo_box.h"

namespace dialogs {

inline constexpr int first_list_year = 1960;

// The year of today() (the local clock unless a test fixed the date).
int current_year();

// Adds the years first..last ascending as decimal texts.
void add_years(ui::ComboBox& list, int first, int last);
// Adds "01" .. "12" (or "01" .. "31" for days: add_two_digit(list, 1, 31)).
void add_two_digit(ui::ComboBox& list, int first, int last);

// Fills every year list, selects 1960 in each, then fills every month list
// and selects "01" in each.
void fill_year_and_month_lists(const std::vector<ui::ComboBox*>& year_lists,
                               const std::vector<ui::ComboBox*>& month_lists);

}  // namespace dialogs
