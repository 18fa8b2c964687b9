// The shared pieces of the entry dialogs on their own: the lists, the date
// texts and the range rule, the way-points of this edition.

#include <gtest/gtest.h>

#include "dialogs/date_lists.h"
#include "dialogs/date_texts.h"
#include "dialogs/today.h"
#include "dialogs/way_points.h"

TEST(Conventions, YearAndMonthListsStartAtTheirFirstItem) {
  automation::Ref<ui::ComboBox> years = automation::make_object<ui::ComboBox>(u"Combo1");
  automation::Ref<ui::ComboBox> months = automation::make_object<ui::ComboBox>(u"Combo2");
  dialogs::fill_year_and_month_lists({years.get()}, {months.get()});
  const int last = dialogs::current_year();
  ASSERT_EQ(years->items().size(), static_cast<std::size_t>(last - 1960 + 1));
  EXPECT_EQ(years->items().front(), u"1960");
  EXPECT_EQ(years->items().back(), text::number(last));
  EXPECT_EQ(years->text(), u"1960");
  ASSERT_EQ(months->items().size(), 12u);
  EXPECT_EQ(months->items()[8], u"09");
  EXPECT_EQ(months->items()[11], u"12");
  EXPECT_EQ(months->text(), u"01");
}

TEST(Conventions, YearListsEndAtTheYearOfAFixedToday) {
  for (const dialogs::CalendarDate day : {dialogs::CalendarDate{2024, 2, 29}, dialogs::CalendarDate{2030, 12, 31},
                                          dialogs::CalendarDate{2031, 1, 1}}) {
    const dialogs::FixedToday fixed(day);
    automation::Ref<ui::ComboBox> years = automation::make_object<ui::ComboBox>(u"Combo1");
    dialogs::fill_year_and_month_lists({years.get()}, {});
    EXPECT_EQ(years->items().back(), text::number(day.year));
    EXPECT_EQ(years->items().size(), static_cast<std::size_t>(day.year - 1960 + 1));
  }
  EXPECT_GE(dialogs::today().year, 2026);  // the system clock is back
}

TEST(Conventions, PeriodTextsParseBackIntoFourLists) {
  std::vector<automation::Ref<ui::ComboBox>> lists;
  for (const char16_t* n : {u"Combo1", u"Combo2", u"Combo3", u"Combo4"}) lists.push_back(automation::make_object<ui::ComboBox>(n));
  dialogs::fill_year_and_month_lists({lists[0].get(), lists[2].get()}, {lists[1].get(), lists[3].get()});
  std::vector<ui::ComboBox*> raw{lists[0].get(), lists[1].get(), lists[2].get(), lists[3].get()};
  dialogs::set_lists_from_date_text(u"2001-09 至 2004-07", raw);
  EXPECT_EQ(dialogs::period_text(*raw[0], *raw[1], *raw[2], *raw[3]), u"2001-09 至 2004-07");
  dialogs::set_lists_from_date_text(u"1950-13 至 2004-0", raw);  // pieces that match nothing keep the lists
  EXPECT_EQ(dialogs::period_text(*raw[0], *raw[1], *raw[2], *raw[3]), u"2001-09 至 2004-07");
}

TEST(Conventions, TheEndMonthMustBeLaterThanTheStartMonth) {
  struct Case {
    const char16_t* from;
    const char16_t* to;
    bool valid;
  };
  const Case cases[] = {{u"2005-07", u"2005-07", false}, {u"2005-07", u"2005-08", true},
                        {u"2005-07", u"2005-06", false}, {u"2004-12", u"2005-01", true},
                        {u"2005-07", u"2005-", false}};
  for (const Case& c : cases) EXPECT_EQ(dialogs::is_valid_range(c.from, c.to), c.valid) << text::to_utf8(c.from) << " " << text::to_utf8(c.to);
  EXPECT_EQ(dialogs::days_between_months(u"2004-02", u"2004-03"), 29);  // a leap February
}

TEST(Conventions, WhatCountsAsADate) {
  struct Case {
    const char16_t* text;
    bool is_date;
  };
  const Case cases[] = {
      {u"1981-11-02", true},  {u"1981-11-2", true},  {u"1981-1-2", true},    {u"1981-01", true},
      {u"1981-1", true},      {u"2024-02-29", true}, {u"2023-02-29", false}, {u"2009-2-30", false},
      {u"1981-13-01", false}, {u"1981-00-01", false}, {u"1981-11-00", false}, {u"1981-11-", false},
      {u"1981-", false},      {u"1981", false},      {u"81-11-02", false},   {u"1981-011-02", false},
      {u"1981/11/02", false}, {u"1981-11-02-", false}, {u" 1981-11-02", false}, {u"1981-１1-02", false},
      {u"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(dialogs::parse_date(c.text).has_value(), c.is_date) << text::to_utf8(c.text);
  EXPECT_EQ(dialogs::days_between(u"1981-11-2", u"1981-11-02"), 0);
  EXPECT_EQ(dialogs::days_between(u"2024-02-28", u"2024-03-01"), 2);
  EXPECT_EQ(dialogs::days_between(u"2024-02", u"2024-02-01"), 0);  // a month is its first day
  EXPECT_FALSE(dialogs::days_between(u"2024-02", u"2024-02-30"));
}

TEST(Conventions, WayPointsOfTheSpecialEdition) {
  const std::pair<const char16_t*, const char16_t*> expected[] = {
      {u"SQZ", u"WP_3"}, {u"JBXX", u"WP_4"}, {u"ZYXL", u"WP_5"}, {u"JL", u"WP_6"}, {u"JJZZ", u"WP_8"}, {u"SBXM", u"WP_11"}};
  for (auto [dialog, wp] : expected) EXPECT_EQ(dialogs::way_point(dialog), wp);
  EXPECT_EQ(dialogs::way_point(u"CGJL", 1), u"WP_9");
  EXPECT_EQ(dialogs::way_point(u"CGJL", 2), u"WP_10");
  for (int other : {0, 3, -1}) EXPECT_EQ(dialogs::way_point(u"CGJL", other), std::nullopt) << other;  // nowhere
  EXPECT_EQ(dialogs::way_point(u"JJZZ", 2), u"WP_8");  // a dialog without modes has one for any
  EXPECT_THROW(dialogs::way_point(u"XWQK"), automation::AutomationError);  // general edition only
}
