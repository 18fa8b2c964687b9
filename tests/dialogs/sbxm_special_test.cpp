// What only the special edition's SBXM does: research categories that
// exclude each other, and the Zelkar grant's grade and batch, enabled by
// Check_4006, built into S_4016 and read back from it.

#include <gtest/gtest.h>

#include "editions/special/sbxm.h"
#include "tests/dialogs/sbxm_section.h"

using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

class SpecialSbxm : public dialogs_test::DialogTest {
 protected:
  SpecialSbxm() : DialogTest(dialogs_test::sbxm_section()) {}
  void show(std::vector<Action> actions) { DialogTest::show(u"ShowForm_SBXM", {}, std::move(actions)); }
  // Everything but the grade filled in, the Zelkar grant ticked.
  static std::vector<Action> with_zelkar_grant(std::vector<Action> then) {
    std::vector<Action> a{Action::type(u"Text_4001", u"项目"), Action::type(u"Text_4002", u"Project"),
                          Action::set_tick(u"Check_4003", 1), Action::set_tick(u"Check_4006", 1),
                          Action::type(u"Text_4015", u"经费")};
    a.insert(a.end(), then.begin(), then.end());
    return a;
  }
};

}  // namespace

TEST_F(SpecialSbxm, ACategoryTickedUnticksTheOthersAlsoWhileLoading) {
  struct Case {
    std::map<std::string, std::string> stored;
    std::vector<Action> user;
    const char16_t* ticked;  // the one category left ticked, or none
  };
  const Case cases[] = {
      {{{"S_4003", "1"}, {"S_4004", "1"}}, {}, u"Check_4004"},                  // the last stored one stays
      {{{"S_4003", "1"}, {"S_4004", "1"}, {"S_4005", "1"}}, {}, u"Check_4005"},
      {{{"S_4003", "1"}}, {Action::set_tick(u"Check_4004", 1)}, u"Check_4004"},  // the user's click
      {{{"S_4005", "1"}}, {Action::set_tick(u"Check_4003", 1)}, u"Check_4003"},
      {{{"S_4004", "1"}}, {Action::set_tick(u"Check_4004", 0)}, nullptr},        // unticking leaves none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticked ? text::to_utf8(c.ticked) : "none");
    open({.bookmarks = c.stored});
    std::vector<Action> actions = c.user;
    actions.push_back(Action::look());
    show(actions);
    for (const char16_t* name : {u"Check_4003", u"Check_4004", u"Check_4005"})
      EXPECT_EQ(kit.last_look().value_of(name), c.ticked && text::TextView(name) == c.ticked ? u"1" : u"0")
          << text::to_utf8(name);
    document::Application::instance().close_all();
  }
}

TEST_F(SpecialSbxm, TheGrantsTickBoxEnablesGradeAndBatchWithoutEmptyingThem) {
  open({.bookmarks = {{"S_4006", "1"}, {"S_4016", "一等，第3批"}}});
  show({Action::look(), Action::set_tick(u"Check_4006", 0), Action::look(), Action::set_tick(u"Check_4006", 1),
        Action::look()});
  const std::vector<Event> looks = kit.events(Event::Kind::look);
  ASSERT_EQ(looks.size(), 3u);
  EXPECT_EQ(looks[0].value_of(u"Combo1"), u"一等");
  EXPECT_EQ(looks[0].value_of(u"Text1"), u"3");
  EXPECT_EQ(looks[1].value_of(u"Combo1"), u"[disabled] 一等");
  EXPECT_EQ(looks[1].value_of(u"Text1"), u"[disabled] 3");
  EXPECT_EQ(looks[2].value_of(u"Text1"), u"3");

  // Not ticked in the document: disabled from the start, the grade still read.
  document::Application::instance().close_all();
  open({.bookmarks = {{"S_4006", "0"}, {"S_4016", "二等，第5批"}}});
  show({Action::look()});
  EXPECT_EQ(kit.last_look().value_of(u"Combo1"), u"[disabled] 二等");
  EXPECT_EQ(kit.last_look().value_of(u"Text1"), u"[disabled] 5");
}

TEST_F(SpecialSbxm, TheGradeTextIsReadBackIntoListAndBox) {
  struct Case {
    std::string stored;
    const char16_t* grade;
    const char16_t* batch;
  };
  const Case cases[] = {
      {"三等，第7批", u"三等", u"7"},
      {"", u"", u""},
      {"二等，第 12 批", u"二等", u"12"},
      {"一等，第3", u"一等", u"3"},
      {"一等", u"一等", u"一等"},       // no 第: the whole text, without 批
      {"第2批", u"", u"2"},             // no grade in front
      {"优秀，第2批", u"", u"2"},       // a grade the list lacks: the empty one stays
      {"二等，第1批第2批", u"二等", u"1第2"},  // after the first 第
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    open({.bookmarks = {{"S_4006", "1"}, {"S_4016", c.stored}}});
    show({Action::look()});
    EXPECT_EQ(kit.last_look().value_of(u"Combo1"), c.grade);
    EXPECT_EQ(kit.last_look().value_of(u"Text1"), c.batch);
    EXPECT_EQ(kit.events(Event::Kind::form_shown).size(), 1u);
    kit.clear_log();
    document::Application::instance().close_all();
  }
}

TEST_F(SpecialSbxm, TheGradeTextIsBuiltOnlyWhileTheGrantIsTicked) {
  struct Case {
    const char* what;
    std::vector<Action> user;
    std::string written;
  };
  const Case cases[] = {
      {"grade and batch", {Action::select(u"Combo1", u"一等"), Action::type(u"Text1", u" 3 ")}, "一等，第3批"},
      {"three characters at most", {Action::select(u"Combo1", u"三等"), Action::type(u"Text1", u"1234")},
       "三等，第123批"},
      {"unticked after choosing",
       {Action::select(u"Combo1", u"二等"), Action::type(u"Text1", u"12"), Action::set_tick(u"Check_4006", 0),
        Action::set_tick(u"Check_4007", 1)},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({.bookmarks = {{"S_4016", "旧等级"}}});
    std::vector<Action> actions = with_zelkar_grant(c.user);
    actions.push_back(Action::click(u"Command1"));
    show(actions);
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(bookmark(u"S_4016"), c.written);
    ASSERT_GE(happened.size(), 6u);
    EXPECT_EQ(happened[happened.size() - 5], "bookmark S_4016=" + c.written);  // the last write
    document::Application::instance().close_all();
  }
}

TEST_F(SpecialSbxm, ATickedGrantNeedsItsGradeThenItsBatch) {
  struct Case {
    std::vector<Action> user;
    const char16_t* message;
    const char16_t* focus;
  };
  const Case cases[] = {
      {{}, u"请选择面上资助等级！", u"Combo1"},  // the grade is asked for before the batch
      {{Action::type(u"Text1", u"3")}, u"请选择面上资助等级！", u"Combo1"},
      {{Action::select(u"Combo1", u"二等"), Action::type(u"Text1", u"  ")}, u"请填写面上资助批次！", u"Text1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::to_utf8(c.message));
    open();
    std::vector<Action> actions = with_zelkar_grant(c.user);
    actions.push_back(Action::click(u"Command1"));
    show(actions);
    EXPECT_EQ(kit.message_texts(), Texts{c.message});
    EXPECT_EQ(kit.focus_moves(), Texts{c.focus});
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_11"}));
    EXPECT_EQ(read_file(), file_bytes_at_open);
    kit.clear_log();
    document::Application::instance().close_all();
  }
}
