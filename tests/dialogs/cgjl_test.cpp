// CGJL, one award or honour row, in its two modes and in a mode the form
// does not use, played by the scripted user through ShowForm_CGJL.

#include <gtest/gtest.h>

#include <optional>

#include "core/form_object.h"
#include "dialogs/today.h"
#include "editions/special/cgjl.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/dialogs/cgjl_section.h"

using automation::Variant;
using dialogs_test::award_row;
using dialogs_test::Actions;
using dialogs_test::Happened;
using dialogs_test::operator+;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

// The jump to a way-point, or none.
Happened jump(const std::optional<std::string>& way_point) {
  return way_point ? Happened{"goto " + *way_point} : Happened{};
}

class Cgjl : public dialogs_test::DialogTest {
 protected:
  Cgjl() : DialogTest(dialogs_test::cgjl_section) {}
  // Plays `actions` on the dialog opened in `mode` for the row `num`.
  void show(std::int16_t mode, Actions actions, std::int16_t num = 3160) {
    DialogTest::show(u"ShowForm_CGJL", {Variant(num), Variant(mode), Variant(label(label_of(num).c_str()))},
                     std::move(actions));
  }
  static text::Text label_of(int num) { return u"lblCGJLQK_" + text::number(num); }
  std::string caption(int num) { return DialogTest::caption(label_of(num).c_str()); }
  std::string bookmark(int number) { return DialogTest::bookmark((u"S_" + text::number(number)).c_str()); }
  const text::Text& selection() { return document::Application::instance().selection().bookmark(); }
};

struct ModeCase {
  std::int16_t mode;
  const char16_t* caption;
  const char16_t* name_caption;
  const char16_t* grade_caption;
  std::optional<text::Text> missing_body;
  std::optional<std::string> way_point;
  std::string close_way_point;
};

const ModeCase modes[] = {
    {1, u"获科技奖励情况", u"奖励名称：", u"等    级：", u"请填写科技奖励情况！", "WP_9", "WP_9"},
    {2, u"获荣誉称号情况", u"荣誉称号：", u"级    别：", u"请填写荣誉称号情况！", "WP_10", "WP_10"},
    // Modes the form does not use: the texts as designed (the awards'), no
    // message, no way-point; Close alone goes to the awards' way-point.
    {0, u"获科技奖励情况", u"奖励名称：", u"等    级：", std::nullopt, std::nullopt, "WP_9"},
    {3, u"获科技奖励情况", u"奖励名称：", u"等    级：", std::nullopt, std::nullopt, "WP_9"},
    {-1, u"获科技奖励情况", u"奖励名称：", u"等    级：", std::nullopt, std::nullopt, "WP_9"},
};

// The row each mode is opened on: the honour row for honours, else the award row.
std::int16_t row_for(std::int16_t mode) { return mode == 2 ? 3176 : 3160; }

TEST_F(Cgjl, EachModeShowsItsTextsAndAnEmptyApprovingBodyWritesNothing) {
  for (const ModeCase& m : modes) {
    SCOPED_TRACE(m.mode);
    kit.clear_log();
    open();
    show(m.mode, {Action::look(), Action::type(u"txtCGJL_PZDW", u"  "), Action::type(u"txtCGJL_JLMC", u"某奖"),
                  Action::click(u"btnAdd"), Action::look()},
         row_for(m.mode));
    EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, m.caption);
    const Event look = kit.events(Event::Kind::look).at(0);
    EXPECT_EQ(look.value_of(u"Label3"), m.name_caption);
    EXPECT_EQ(look.value_of(u"Label4"), m.grade_caption);
    EXPECT_EQ(look.value_of(u"Label1"), u"时    间：");
    EXPECT_EQ(look.value_of(u"Label2"), u"批准单位：");

    EXPECT_EQ(kit.message_texts(), m.missing_body ? Texts{*m.missing_body} : Texts{});
    if (m.missing_body) {
      EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
    }
    EXPECT_EQ(kit.focus_moves(), Texts{u"txtCGJL_PZDW"});
    EXPECT_EQ(kit.last_look().value_of(u"txtCGJL_JLMC"), u"某奖");  // still open, the input kept
    EXPECT_EQ(happened, Happened({"unprotected", "protected"}) + jump(m.way_point));
    EXPECT_EQ(read_file(), file_bytes_at_open);
    document::Application::instance().close_all();
  }
}

TEST_F(Cgjl, EveryWayOutInEveryModeEndsProtectedWithTheSelectionAtTheModesPlace) {
  struct Way {
    const char* name;
    Actions actions;
    bool writes;
  };
  const Way ways[] = {
      {"OK",
       {Action::select(u"Combo1", u"2010"), Action::select(u"Combo2", u"06"), Action::type(u"txtCGJL_PZDW", u" 某省政府 "),
        Action::type(u"txtCGJL_JLMC", u"科技进步奖"), Action::type(u"txtCGJL_DJ", u"一等"), Action::click(u"btnAdd")},
       true},
      {"Clear, Yes", {Action::type(u"txtCGJL_PZDW", u"不会写入"), Action::click(u"Command1"), Action::answer_yes()}, true},
      {"Clear, No", {Action::click(u"Command1"), Action::answer_no()}, false},
      {"Close", {Action::type(u"txtCGJL_PZDW", u"改了"), Action::click(u"btnClose")}, false},
      {"close box", {Action::type(u"txtCGJL_PZDW", u"改了"), Action::close()}, false},
  };
  for (const ModeCase& m : modes) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::to_string(m.mode) + ", " + way.name);
      const int n = row_for(m.mode);
      const std::string row = text::to_utf8(label_of(n));
      auto s = [n](int k) { return "bookmark S_" + std::to_string(n + k) + "="; };
      kit.clear_log();
      open({.captions = {{row, "2003-09"}},
            .bookmarks = {{"S_" + std::to_string(n + 1), "原单位"}, {"S_" + std::to_string(n + 3), "原等级"}}});
      const text::Text start = u"S_" + text::number(n + 2);
      document::Application::instance().selection().go_to_bookmark(start);
      show(m.mode, way.actions, static_cast<std::int16_t>(n));

      Happened expected;
      std::optional<std::string> ends_at = m.way_point;
      if (std::string(way.name) == "OK")
        expected = Happened{"unprotected", "caption " + row + "=2010-06", s(1) + "某省政府", s(2) + "科技进步奖",
                            s(3) + "一等", "saved"} +
                   jump(m.way_point) + Happened{"protected"} + jump(m.way_point);
      else if (std::string(way.name) == "Clear, Yes")
        expected = Happened{"unprotected", "caption " + row + "=[录入修改]", s(1), s(2), s(3), "saved"} +
                   jump(m.way_point) + Happened{"protected"} + jump(m.way_point);
      else if (std::string(way.name) == "Close") {
        expected = Happened{"unprotected", "protected"} + jump(m.way_point) + jump(m.close_way_point);
        ends_at = m.close_way_point;
      } else
        expected = Happened{"unprotected", "protected"} + jump(m.way_point);
      EXPECT_EQ(happened, expected);
      EXPECT_EQ(selection(), ends_at ? text::from_utf8(*ends_at) : start);
      EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
      EXPECT_EQ(read_file() != file_bytes_at_open, way.writes);
      EXPECT_EQ(kit.pending(), 0u);
      document::Application::instance().close_all();
    }
  }
}

TEST_F(Cgjl, TheTextsFollowTheModeOfEachLoad) {
  // One instance loaded again and again, as the texts must be set anew each time.
  open();
  special::CGJL form;
  form.Num = 3160;
  form.SJ_Object = label(u"lblCGJLQK_3160");
  for (std::int16_t mode : {1, 2, 1, 2}) {
    SCOPED_TRACE(mode);
    kit.clear_log();
    form.Mtype = mode;
    show_form(form, {Action::look(), Action::click(u"btnAdd")});
    const ModeCase& m = modes[mode - 1];
    EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, m.caption);
    EXPECT_EQ(kit.last_look().value_of(u"Label3"), m.name_caption);
    EXPECT_EQ(kit.last_look().value_of(u"Label4"), m.grade_caption);
    EXPECT_EQ(kit.message_texts(), Texts{*m.missing_body});
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto " + *m.way_point}));
  }
  // And through the opener, each call on a fresh dialog: honours, then awards.
  for (std::int16_t mode : {2, 1}) {
    kit.clear_log();
    show(mode, {Action::look()});
    EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, modes[mode - 1].caption);
    EXPECT_EQ(kit.last_look().value_of(u"Label3"), modes[mode - 1].name_caption);
  }
}

TEST_F(Cgjl, LoadSetsTheMonthFromTheLabelAndTheBoxesFromTheBookmarks) {
  struct Case {
    std::string label;
    std::optional<dialogs::CalendarDate> today;
    const char16_t* year;
    const char16_t* month;
  };
  const Case cases[] = {
      {"[录入修改]", {}, u"1960", u"01"},
      {"2003-09", {}, u"2003", u"09"},
      {"2003-09 至 2004-07", {}, u"2003", u"09"},  // a period: its start
      {"2025-03", dialogs::CalendarDate{2024, 12, 31}, u"1960", u"03"},
      {"2025-03", dialogs::CalendarDate{2025, 1, 1}, u"2025", u"03"},
      {"2024-02", dialogs::CalendarDate{2024, 2, 29}, u"2024", u"02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::optional<dialogs::FixedToday> fixed;
    if (c.today) fixed.emplace(*c.today);
    open(award_row(c.label, {{"S_3161", "某单位"}, {"S_3162", "某奖"}, {"S_3163", "一等"}}));
    show(1, {Action::look()});
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"Combo1"), c.year);
    EXPECT_EQ(look.value_of(u"Combo2"), c.month);
    EXPECT_EQ(look.value_of(u"txtCGJL_PZDW"), u"某单位");
    EXPECT_EQ(look.value_of(u"txtCGJL_JLMC"), u"某奖");
    EXPECT_EQ(look.value_of(u"txtCGJL_DJ"), u"一等");
    document::Application::instance().close_all();
  }
}

TEST_F(Cgjl, OnTheTemplateAnAwardAndAnHonourRowSurviveAnUnchangedOk) {
  // The award table's later row and the honour table's last row.
  for (auto [n, mode] : {std::pair<int, std::int16_t>{3201, 1}, {3188, 2}}) {
    SCOPED_TRACE(n);
    open_template();
    const std::string other_before = text::to_utf8(doc->bookmark_text(u"S_3161"));
    show(mode,
         {Action::select(u"Combo1", u"2012"), Action::select(u"Combo2", u"11"), Action::type(u"txtCGJL_PZDW", u"某部委"),
          Action::type(u"txtCGJL_JLMC", u"某称号"), Action::click(u"btnAdd")},
         static_cast<std::int16_t>(n));
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(caption(n), "2012-11");
    EXPECT_EQ(bookmark(n + 1), "某部委");
    EXPECT_EQ(bookmark(n + 2), "某称号");
    EXPECT_EQ(bookmark(n + 3), "");
    EXPECT_EQ(text::to_utf8(doc->bookmark_text(u"S_3161")), other_before);
    EXPECT_EQ(selection(), mode == 1 ? u"WP_9" : u"WP_10");

    const std::string saved = read_file();
    show(mode, {Action::click(u"btnAdd")}, static_cast<std::int16_t>(n));
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(caption(n), "2012-11");
    EXPECT_EQ(read_file(), saved);
    document::Application::instance().close_all();
  }
}

}  // namespace
