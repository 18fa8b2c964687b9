#pragma once
// Month texts ("2003-09") and period texts ("2001-09 至 2004-07") built from
// year and month lists, parsed back into them, and the date-range rule.

#include <chrono>
#include <optional>
#include <vector>

#include "platform/text/text.h"
#include "platform/ui/combo_box.h"

namespace dialogs {

inline constexpr char16_t period_separator[] = u" 至 ";

// year list text, "-", month list text
text::Text month_text(const ui::ComboBox& year, const ui::ComboBox& month);
// start month text, " 至 ", end month text
text::Text period_text(const ui::ComboBox& start_year, const ui::ComboBox& start_month,
                       const ui::ComboBox& end_year, const ui::ComboBox& end_month);

// Sets the lists from a month or period text: the first list takes
// characters 1-4, the second 6-7, the third 11-14, the fourth 16-17 (as many
// lists as are given). A list whose piece equals none of its items keeps
// the item it has.
void set_lists_from_date_text(text::TextView date_text, const std::vector<ui::ComboBox*>& lists);

// A date text as the dialogs take it: year "-" month "-" day, or year "-"
// month (meaning the month's first day). The year has four digits, month
// and day one or two ("1981-11-2", "1981-11-02", "1981-01"); the date must
// exist in the calendar (no 2009-2-30). Nothing else is a date: no spaces,
// no other separator, no missing part ("2004-" is not a month).
std::optional<std::chrono::sys_days> parse_date(text::TextView date);

// Days from the date `from` to the date `to` (parse_date); nothing when
// either is not a date.
std::optional<int> days_between(text::TextView from, text::TextView to);

// Days from the first day of the month `from` to the first day of the month
// `to` (both "yyyy-mm"); nothing when either is not such a month.
std::optional<int> days_between_months(text::TextView from, text::TextView to);

// The date-range rule: the end month must be later than the start month.
bool is_valid_range(text::TextView start_month, text::TextView end_month);

}  // namespace dialogs
