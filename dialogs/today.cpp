#include "dialogs/today.h"

#include <ctime>
#include <utility>

namespace dialogs {

namespace {

CalendarDate system_today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::function<CalendarDate()>& source() {
  static std::function<CalendarDate()> clock;
  return clock;
}

}  // namespace

CalendarDate today() { return source() ? source()() : system_today(); }

FixedToday::FixedToday(CalendarDate date) : previous_(source()) {
  source() = [date] { return date; };
}

FixedToday::~FixedToday() { source() = std::move(previous_); }

}  // namespace dialogs
