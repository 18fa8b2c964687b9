// ZYXL, one study-history row, played by the scripted user on a small
// section and on the special-edition template, opened through ShowForm_ZYXL.

#include <gtest/gtest.h>

#include <optional>

#include "core/form_object.h"
#include "dialogs/today.h"
#include "editions/special/zyxl.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/dialogs/zyxl_section.h"

using automation::Variant;
using dialogs_test::first_study_row;
using dialogs_test::Actions;
using dialogs_test::Happened;
using dialogs_test::operator+;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

// The period chosen in the four lists.
Actions period(const char16_t* from_year, const char16_t* from_month, const char16_t* to_year,
               const char16_t* to_month) {
  return {Action::select(u"Combo1", from_year), Action::select(u"Combo2", from_month),
          Action::select(u"Combo3", to_year), Action::select(u"Combo4", to_month)};
}

class Zyxl : public dialogs_test::DialogTest {
 protected:
  Zyxl() : DialogTest(dialogs_test::zyxl_section) {}
  // Plays `actions` on the dialog opened for the row `num` with its label.
  void show(Actions actions, std::int16_t num = 3019) {
    DialogTest::show(u"ShowForm_ZYXL", {Variant(num), Variant(label(label_of(num).c_str()))}, std::move(actions));
  }
  static text::Text label_of(int num) { return u"lblXL_" + text::number(num); }
  std::string caption(int num = 3019) { return DialogTest::caption(label_of(num).c_str()); }
  std::string bookmark(int number) { return DialogTest::bookmark((u"S_" + text::number(number)).c_str()); }
};

TEST_F(Zyxl, LoadSetsTheFourListsFromThePeriodAndTheBoxesFromTheBookmarks) {
  struct Case {
    std::string label;
    std::optional<dialogs::CalendarDate> today;
    Texts lists;  // Combo1 .. Combo4
  };
  const Case cases[] = {
      {"[录入修改]", {}, {u"1960", u"01", u"1960", u"01"}},                  // an empty row
      {"2001-09 至 2004-07", {}, {u"2001", u"09", u"2004", u"07"}},
      {"[录入修改]2001-09 至 2004-07", {}, {u"2001", u"09", u"2004", u"07"}},  // the marker is removed
      {"1950-07 至 2004-07", {}, {u"1960", u"07", u"2004", u"07"}},          // a start before the list
      {"2003-09", {}, {u"2003", u"09", u"1960", u"01"}},                     // a month alone: no end
      {"2001-9 至 2004-7", {}, {u"2001", u"01", u"1960", u"01"}},            // pieces out of place
      // The year lists end with today's year.
      {"2023-09 至 2025-01", dialogs::CalendarDate{2024, 12, 31}, {u"2023", u"09", u"1960", u"01"}},
      {"2023-09 至 2025-01", dialogs::CalendarDate{2025, 1, 1}, {u"2023", u"09", u"2025", u"01"}},
      {"2020-02 至 2024-02", dialogs::CalendarDate{2024, 2, 29}, {u"2020", u"02", u"2024", u"02"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<dialogs::FixedToday> fixed;
    if (c.today) fixed.emplace(*c.today);
    open(first_study_row(c.label, {{"S_3020", "北京大学"}, {"S_3021", "学士"}, {"S_3022", "物理学"}, {"S_3023", "张教授"}}));
    show({Action::look()});
    const Event look = kit.last_look();
    const char16_t* lists[] = {u"Combo1", u"Combo2", u"Combo3", u"Combo4"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(look.value_of(lists[i]), c.lists[i]) << text::to_utf8(lists[i]);
    EXPECT_EQ(look.value_of(u"txtZYXL_BYYX"), u"北京大学");
    EXPECT_EQ(look.value_of(u"txtZYXL_SXZY"), u"学士");
    EXPECT_EQ(look.value_of(u"txtZYXL_XW"), u"物理学");
    EXPECT_EQ(look.value_of(u"txtZYXL_DSMC"), u"张教授");
    // The script ran out: closed by the close box, one jump.
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_5"}));
    document::Application::instance().close_all();
  }
}

TEST_F(Zyxl, EachBoxSitsBesideTheCaptionOfTheBookmarkItFills) {
  open();
  show({Action::look()});
  EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, u"主要学习经历");
  const Event look = kit.last_look();
  const std::pair<const char16_t*, const char16_t*> captions[] = {
      {u"Label1", u"起止时间："}, {u"Label2", u"年"},         {u"Label3", u"月"},       {u"Label4", u"至"},
      {u"Label5", u"年"},         {u"Label6", u"月"},         {u"Label7", u"毕业院校："}, {u"Label8", u"学    位："},
      {u"Label9", u"所学专业："}, {u"Label10", u"导师姓名："}, {u"btnAdd", u"确定"},     {u"Command1", u"清除"},
      {u"btnClose", u"关闭"}};
  for (auto [name, caption] : captions) EXPECT_EQ(look.value_of(name), caption) << text::to_utf8(name);

  // The degree's caption names txtZYXL_SXZY, the subject's txtZYXL_XW: each
  // row's caption label is what the user (and a screen reader) reads for its box.
  special::ZYXL form;
  const std::pair<const char16_t*, const char16_t*> rows[] = {{u"毕业院校：", u"txtZYXL_BYYX"},
                                                              {u"学    位：", u"txtZYXL_SXZY"},
                                                              {u"所学专业：", u"txtZYXL_XW"},
                                                              {u"导师姓名：", u"txtZYXL_DSMC"}};
  for (auto [caption, box] : rows) {
    SCOPED_TRACE(text::to_utf8(caption));
    const ui::Row* found = nullptr;
    for (const ui::Row& r : form.layout().rows())
      if (r.caption && static_cast<ui::Label*>(r.caption)->caption() == caption) found = &r;
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->items.size(), 1u);
    EXPECT_EQ(found->items[0]->name(), box);
  }
  EXPECT_EQ(form.default_button(), &form.btnAdd);
}

TEST_F(Zyxl, OkWritesThePeriodThenTheFourBookmarksInOrderSavesJumpsAndProtects) {
  open({.bookmarks = {{"S_3023", "旧导师"}}});
  show(period(u"2001", u"09", u"2005", u"07") +
       Actions{Action::type(u"txtZYXL_BYYX", u"  清华大学 "), Action::type(u"txtZYXL_SXZY", u"学士"),
               Action::type(u"txtZYXL_XW", u" 电子工程"), Action::type(u"txtZYXL_DSMC", u"李教授"),
               Action::click(u"btnAdd")});
  EXPECT_TRUE(kit.message_texts().empty());
  // What was typed beside "学    位：" is the degree, S_<Num+2>; beside "所学专业：" the subject.
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblXL_3019=2001-09 至 2005-07", "bookmark S_3020=清华大学",
                                "bookmark S_3021=学士", "bookmark S_3022=电子工程", "bookmark S_3023=李教授", "saved",
                                "goto WP_5", "protected", "goto WP_5"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_5");
  EXPECT_EQ(kit.pending(), 0u);

  // The next opening puts each text back beside its caption.
  show({Action::look()});
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"Combo3"), u"2005");
  EXPECT_EQ(look.value_of(u"Combo4"), u"07");
  EXPECT_EQ(look.value_of(u"txtZYXL_SXZY"), u"学士");
  EXPECT_EQ(look.value_of(u"txtZYXL_XW"), u"电子工程");
  EXPECT_EQ(bookmark(3025), "第二行院校");  // the other row is untouched
}

TEST_F(Zyxl, ThePeriodIsCheckedBeforeTheInstitutionAndAFailedCheckWritesNothing) {
  struct Case {
    const char* what;
    Actions period;
    const char16_t* institution;
    Texts messages;
    Texts focus;
  };
  const Texts bad_period{u"起止时间设置不正确！"};
  const Case cases[] = {
      {"same month, no institution", period(u"2005", u"07", u"2005", u"07"), u"", bad_period, {}},
      {"ends before it starts", period(u"2005", u"07", u"2005", u"06"), u"某大学", bad_period, {}},
      {"a year back", period(u"2005", u"07", u"2004", u"08"), u"某大学", bad_period, {}},
      {"institution of spaces", period(u"2005", u"07", u"2005", u"08"), u"   ", {u"请填写毕业院校！"},
       {u"txtZYXL_BYYX"}},
      {"both lists at their first items", {}, u"某大学", bad_period, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit.clear_log();
    open();
    show(c.period + Actions{Action::type(u"txtZYXL_BYYX", c.institution), Action::type(u"txtZYXL_DSMC", u"王老师"),
                            Action::click(u"btnAdd"), Action::look()});
    EXPECT_EQ(kit.message_texts(), c.messages);
    EXPECT_EQ(kit.events(Event::Kind::message).at(0).title, u"提示");
    EXPECT_EQ(kit.events(Event::Kind::message).at(0).buttons, u"ok");
    EXPECT_EQ(kit.focus_moves(), c.focus);
    EXPECT_EQ(kit.last_look().value_of(u"txtZYXL_DSMC"), u"王老师");  // still open, the input kept
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_5"}));
    EXPECT_EQ(read_file(), file_bytes_at_open);
    document::Application::instance().close_all();
  }
}

TEST_F(Zyxl, AnInstitutionAloneIsEnoughAndAPeriodOfOneMonthPasses) {
  const std::pair<Actions, std::string> periods[] = {{period(u"2005", u"07", u"2005", u"08"), "2005-07 至 2005-08"},
                                                     {period(u"2004", u"12", u"2005", u"01"), "2004-12 至 2005-01"}};
  for (const auto& [p, shown] : periods) {
    SCOPED_TRACE(shown);
    open(first_study_row("2001-09 至 2004-07", {{"S_3021", "旧学位"}, {"S_3022", "旧专业"}, {"S_3023", "旧导师"}}));
    show(p + Actions{Action::type(u"txtZYXL_BYYX", u"某大学"), Action::type(u"txtZYXL_SXZY", u""),
                     Action::type(u"txtZYXL_XW", u"  "), Action::type(u"txtZYXL_DSMC", u""), Action::click(u"btnAdd")});
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(caption(), shown);
    EXPECT_EQ(bookmark(3020), "某大学");
    EXPECT_EQ(bookmark(3021), "");
    EXPECT_EQ(bookmark(3022), "");
    EXPECT_EQ(bookmark(3023), "");
    document::Application::instance().close_all();
  }
}

TEST_F(Zyxl, ClearAnsweredNoChangesNothingAndYesEmptiesTheRow) {
  const auto filled = first_study_row("2001-09 至 2004-07", {{"S_3020", "原院校"}, {"S_3022", "原专业"}});
  open(filled);
  show({Action::type(u"txtZYXL_DSMC", u"新导师"), Action::click(u"Command1"), Action::answer_no(), Action::look()});
  ASSERT_EQ(kit.events(Event::Kind::message).size(), 1u);
  EXPECT_EQ(kit.events(Event::Kind::message)[0].text, u"确定要清除吗？");
  EXPECT_EQ(kit.events(Event::Kind::message)[0].buttons, u"yes_no");
  EXPECT_EQ(kit.last_look().value_of(u"txtZYXL_DSMC"), u"新导师");
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_5"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show({Action::type(u"txtZYXL_BYYX", u"不会写入"), Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblXL_3019=[录入修改]", "bookmark S_3020=", "bookmark S_3021=",
                                "bookmark S_3022=", "bookmark S_3023=", "saved", "goto WP_5", "protected",
                                "goto WP_5"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(bookmark(3025), "第二行院校");
}

TEST_F(Zyxl, CloseAndTheCloseBoxWriteNothingButProtectAtTheWayPoint) {
  open(first_study_row("2001-09 至 2004-07"));
  show(period(u"2010", u"01", u"2012", u"01") + Actions{Action::type(u"txtZYXL_BYYX", u"改了"), Action::click(u"btnClose")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_5", "goto WP_5"}));
  EXPECT_EQ(caption(), "2001-09 至 2004-07");
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show({Action::type(u"txtZYXL_BYYX", u"又改了"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_5"}));
  EXPECT_EQ(kit.events(Event::Kind::form_closed).back().how, u"close_box");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_5");
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(Zyxl, LoadGoesOnPastAMissingBookmarkAndAFailingOkKeepsTheDialogAndTheFile) {
  open({.bookmarks = {{"S_3020", "甲"}, {"S_3023", "丁"}}, .leave_out = {"S_3021"}});
  show({Action::look()});
  EXPECT_EQ(kit.last_look().value_of(u"txtZYXL_BYYX"), u"甲");
  EXPECT_EQ(kit.last_look().value_of(u"txtZYXL_SXZY"), u"");
  EXPECT_EQ(kit.last_look().value_of(u"txtZYXL_DSMC"), u"丁");
  EXPECT_TRUE(kit.message_texts().empty());

  // OK stops at the missing bookmark with the error shown; nothing is saved.
  show(period(u"2001", u"09", u"2004", u"07") + Actions{Action::click(u"btnAdd"), Action::look()});
  ASSERT_EQ(kit.message_texts().size(), 1u);
  EXPECT_NE(kit.message_texts()[0].find(u"S_3021"), text::Text::npos);
  EXPECT_EQ(kit.last_look().value_of(u"txtZYXL_BYYX"), u"甲");
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(Zyxl, OnTheTemplateEveryStudyRowFillsItsOwnBookmarksAndSurvivesAnUnchangedOk) {
  for (int n = 3019; n <= 3039; n += 5) {
    SCOPED_TRACE(n);
    open_template();
    auto row_of = [&](int m) {
      std::vector<text::Text> texts{doc->control_caption(label_of(m))};
      for (int k = 1; k <= 4; ++k) texts.push_back(doc->bookmark_text(u"S_" + text::number(m + k)));
      return texts;
    };
    std::vector<std::vector<text::Text>> before;
    for (int m = 3019; m <= 3039; m += 5) before.push_back(row_of(m));

    show(period(u"1998", u"09", u"2002", u"07") +
             Actions{Action::type(u"txtZYXL_BYYX", u"某大学" + text::number(n)), Action::type(u"txtZYXL_SXZY", u"学士"),
                     Action::type(u"txtZYXL_XW", u"化学"), Action::type(u"txtZYXL_DSMC", u"赵教授"),
                     Action::click(u"btnAdd")},
         static_cast<std::int16_t>(n));
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(caption(n), "1998-09 至 2002-07");
    EXPECT_EQ(bookmark(n + 1), "某大学" + std::to_string(n));
    EXPECT_EQ(bookmark(n + 2), "学士");
    EXPECT_EQ(bookmark(n + 3), "化学");
    EXPECT_EQ(bookmark(n + 4), "赵教授");
    for (int m = 3019, i = 0; m <= 3039; m += 5, ++i)
      if (m != n) {
        EXPECT_EQ(row_of(m), before[i]) << m;
      }

    // Reopened and confirmed unchanged: the row, and the whole file, to the byte.
    const std::vector<text::Text> filled = row_of(n);
    const std::string saved = read_file();
    show({Action::click(u"btnAdd")}, static_cast<std::int16_t>(n));
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(row_of(n), filled);
    EXPECT_EQ(read_file(), saved);
    document::Application::instance().close_all();
  }
}

}  // namespace
