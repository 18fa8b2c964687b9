#include "dialogs/date_texts.h"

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

// A run of 1 .. max_digits ASCII digits, as a number.
std::optional<unsigned> digits(TextView piece, std::size_t min_digits, std::size_t max_digits) {
  if (piece.size() < min_digits || piece.size() > max_digits) return std::nullopt;
  unsigned n = 0;
  for (char16_t c : piece) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + static_cast<unsigned>(c - u'0');
  }
  return n;
}

bool is_month_text(TextView month) { return month.size() == 7 && month[4] == u'-'; }

}  // namespace

std::optional<std::chrono::sys_days> parse_date(TextView date) {
  const std::size_t first = date.find(u'-');
  if (first == TextView::npos) return std::nullopt;
  const std::size_t second = date.find(u'-', first + 1);
  const auto y = digits(date.substr(0, first), 4, 4);
  const auto m = digits(date.substr(first + 1, second == TextView::npos ? TextView::npos : second - first - 1), 1, 2);
  const auto d = second == TextView::npos ? std::optional<unsigned>(1) : digits(date.substr(second + 1), 1, 2);
  if (!y || !m || !d) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(*y)), std::chrono::month(*m),
                                        std::chrono::day(*d)};
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days(ymd);
}

std::optional<int> days_between(TextView from, TextView to) {
  const auto a = parse_date(from);
  const auto b = parse_date(to);
  if (!a || !b) return std::nullopt;
  return static_cast<int>((*b - *a).count());
}

std::optional<int> days_between_months(TextView from, TextView to) {
  if (!is_month_text(from) || !is_month_text(to)) return std::nullopt;
  return days_between(from, to);
}

bool is_valid_range(TextView start_month, TextView end_month) {
  const auto days = days_between_months(start_month, end_month);
  return days && *days > 0;
}

}  // namespace dialogs
