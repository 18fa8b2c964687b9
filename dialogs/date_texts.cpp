#include "dialogs/date_texts.h"

#include <chrono>

namespace dialogs {

using text::Text;
using text::TextView;

Text month_text(const ui::ComboBox& year, const ui::ComboBox& month) {
  return year.text() + u"-" + month.text();
}

Text period_text(const ui::ComboBox& start_year, const ui::ComboBox& start_month,
                 const ui::ComboBox& end_year, const ui::ComboBox& end_month) {
  return month_text(start_year, start_month) + period_separator + month_text(end_year, end_month);
}

void set_lists_from_date_text(TextView date_text, const std::vector<ui::ComboBox*>& lists) {
  struct Piece {
    std::size_t start, length;
  };
  static constexpr Piece pieces[] = {{1, 4}, {6, 2}, {11, 4}, {16, 2}};
  for (std::size_t i = 0; i < lists.size() && i < std::size(pieces); ++i)
    lists[i]->select_text(text::mid(date_text, pieces[i].start, pieces[i].length));
}

namespace {

std::optional<std::chrono::sys_days> first_day(TextView month) {
  if (month.size() != 7 || month[4] != u'-') return std::nullopt;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
    if (month[i] < u'0' || month[i] > u'9') return std::nullopt;
  const auto y = text::parse_integer(month.substr(0, 4));
  const auto m = text::parse_integer(month.substr(5, 2));
  if (!y || !m || *m < 1 || *m > 12) return std::nullopt;
  return std::chrono::sys_days(std::chrono::year(static_cast<int>(*y)) /
                               std::chrono::month(static_cast<unsigned>(*m)) / 1);
}

}  // namespace

std::optional<int> days_between_months(TextView from, TextView to) {
  const auto a = first_day(from);
  const auto b = first_day(to);
  if (!a || !b) return std::nullopt;
  return static_cast<int>((*b - *a).count());
}

bool is_valid_range(TextView start_month, TextView end_month) {
  const auto days = days_between_months(start_month, end_month);
  return days && *days > 0;
}

}  // namespace dialogs
