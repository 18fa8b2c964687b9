#pragma once
// "Today" for the dialogs: the defaults of a date typed in text boxes and
// the ranges of the year lists follow the local clock at the moment a
// dialog loads. Tests fix the date to check a 1 January, a 31 December or
// a leap day.

#include <functional>

namespace dialogs {

struct CalendarDate {
  int year = 0;
  int month = 0;  // 1 .. 12
  int day = 0;    // 1 .. 31
};

// The local date now, or the fixed one.
CalendarDate today();

// Fixes today for as long as it lives, then restores the previous clock.
class FixedToday {
 public:
  explicit FixedToday(CalendarDate date);
  ~FixedToday();
  FixedToday(const FixedToday&) = delete;
  FixedToday& operator=(const FixedToday&) = delete;

 private:
  std::function<CalendarDate()> previous_;
};

}  // namespace dialogs
