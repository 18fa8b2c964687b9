// JJZZ and the entry-dialog conventions it runs on, played by the scripted
// user on a real document opened through ShowForm_JJZZ.

#include <gtest/gtest.h>

#include "core/form_object.h"
#include "dialogs/date_lists.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/dialogs/jjzz_section.h"

using automation::Variant;
using ui::script::Action;
using ui::script::Event;
using dialogs_test::first_row;
using dialogs_test::Happened;
using Texts = std::vector<text::Text>;

namespace {

std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

class Jjzz : public dialogs_test::DialogTest {
 protected:
  Jjzz() : DialogTest(dialogs_test::jjzz_section) {}
  // Plays `actions` on the dialog opened for the row `num` with its label.
  void show(std::vector<Action> actions, std::int16_t num = 3124, const char16_t* label_name = u"lblJJZZQK_3124") {
    DialogTest::show(u"ShowForm_JJZZ", {Variant(num), Variant(label(label_name))}, std::move(actions));
  }
  std::string caption(const char16_t* name = u"lblJJZZQK_3124") { return DialogTest::caption(name); }
};

}  // namespace

TEST_F(Jjzz, LoadSetsTheListsFromTheLabelAndTheBoxesFromTheBookmarks) {
  struct Case {
    std::string label;
    std::int16_t num;
    const char16_t* year;
    const char16_t* month;
  };
  const Case cases[] = {
      {"[录入修改]", 3124, u"1960", u"01"},            // an empty row
      {"1950-07", 3124, u"1960", u"07"},               // a year before the list
      {"2999-12", 3124, u"1960", u"12"},               // a year after it
      {"2003-09 至 2004-07", 3124, u"2003", u"09"},    // a period text: its start
      {"2003-9", 3124, u"2003", u"01"},                // a short month piece
      {"2005-03[录入修改]", 3124, u"2005", u"03"},     // the marker anywhere is removed
      {"", 3128, u"2001", u"05"},                      // the second row's own label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    open(first_row(c.label, {{"S_3125", "某基金委"}, {"S_3127", "一等"}}));
    show({Action::look()}, c.num, c.num == 3124 ? u"lblJJZZQK_3124" : u"lblJJZZQK_3128");
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"Combo1"), text::Text(c.year));
    EXPECT_EQ(look.value_of(u"Combo2"), text::Text(c.month));
    EXPECT_EQ(look.value_of(u"txtJJZZ_PZDW"), text::Text(c.num == 3124 ? u"某基金委" : u"第二行单位"));
    EXPECT_EQ(look.value_of(u"txtJJZZ_JJMC"), text::Text(u""));
    EXPECT_EQ(look.value_of(u"txtJJZZ_DJ"), text::Text(c.num == 3124 ? u"一等" : u""));
    // The script ran out: closed by the close box, one jump.
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_8"}));
    document::Application::instance().close_all();
  }
}

TEST_F(Jjzz, DialogShowsEveryControlWithItsCaption) {
  open();
  show({Action::look()});
  EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, u"获基金资助情况");
  const Event look = kit.last_look();
  const std::pair<const char16_t*, const char16_t*> captions[] = {
      {u"Label1", u"时    间："}, {u"Label2", u"年"},       {u"Label3", u"月"},
      {u"Label4", u"批准单位："}, {u"Label5", u"基金名称："}, {u"Label6", u"等    级："},
      {u"btnAdd", u"确定"},       {u"Command1", u"清除"},     {u"btnClose", u"关闭"}};
  for (auto [name, caption] : captions) EXPECT_EQ(look.value_of(name), text::Text(caption)) << text::to_utf8(name);
}

TEST_F(Jjzz, OkWritesLabelThenBookmarksThenSavesJumpsAndProtects) {
  open({.bookmarks = {{"S_3126", "旧名称"}}});
  show({Action::select(u"Combo1", u"2003"), Action::select(u"Combo2", u"09"),
        Action::type(u"txtJJZZ_PZDW", u"  国家自然科学基金委员会 "), Action::type(u"txtJJZZ_JJMC", u"面上项目"),
        Action::type(u"txtJJZZ_DJ", u"一等"), Action::click(u"btnAdd")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJJZZQK_3124=2003-09",
                                "bookmark S_3125=国家自然科学基金委员会", "bookmark S_3126=面上项目",
                                "bookmark S_3127=一等", "saved", "goto WP_8", "protected", "goto WP_8"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_8");
  EXPECT_EQ(kit.pending(), 0u);

  // What was saved is what another opening reads back.
  show({Action::look()});
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"Combo1"), text::Text(u"2003"));
  EXPECT_EQ(look.value_of(u"Combo2"), text::Text(u"09"));
  EXPECT_EQ(look.value_of(u"txtJJZZ_PZDW"), text::Text(u"国家自然科学基金委员会"));
  EXPECT_EQ(bookmark(u"S_3129"), "第二行单位");  // the other row is untouched
}

TEST_F(Jjzz, ApprovingBodyAloneIsEnoughAndAnyListMonthPasses) {
  const int year = dialogs::current_year();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::pair<std::string, std::string> months[] = {{"1960", "01"}, {std::to_string(year), two_digits(local.tm_mon + 1)}};
  for (const auto& [y, m] : months) {
    SCOPED_TRACE(y + "-" + m);
    open(first_row("2001-01", {{"S_3126", "旧名称"}, {"S_3127", "旧等级"}}));
    show({Action::select(u"Combo1", text::from_utf8(y)), Action::select(u"Combo2", text::from_utf8(m)),
          Action::type(u"txtJJZZ_PZDW", u"某单位"), Action::type(u"txtJJZZ_JJMC", u"  "),
          Action::type(u"txtJJZZ_DJ", u""), Action::click(u"btnAdd")});
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(caption(), y + "-" + m);
    EXPECT_EQ(bookmark(u"S_3125"), "某单位");
    EXPECT_EQ(bookmark(u"S_3126"), "");
    EXPECT_EQ(bookmark(u"S_3127"), "");
    document::Application::instance().close_all();
  }
}

TEST_F(Jjzz, BlankApprovingBodyIsRejectedWithFocusAndNothingWritten) {
  open({.bookmarks = {{"S_3125", "原单位"}}});
  show({Action::type(u"txtJJZZ_PZDW", u"   "), Action::type(u"txtJJZZ_JJMC", u"名称"), Action::click(u"btnAdd"),
        Action::look()});
  ASSERT_EQ(kit.message_texts(), Texts{u"请填写基金资助情况！"});
  EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
  EXPECT_EQ(kit.events(Event::Kind::message)[0].buttons, u"ok");
  EXPECT_EQ(kit.focus_moves(), Texts{u"txtJJZZ_PZDW"});
  EXPECT_EQ(kit.last_look().value_of(u"txtJJZZ_JJMC"), text::Text(u"名称"));  // the input stays
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_8"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(Jjzz, ClearAnsweredNoChangesNothing) {
  open(first_row("2003-09", {{"S_3125", "原单位"}}));
  show({Action::type(u"txtJJZZ_DJ", u"二等"), Action::click(u"Command1"), Action::answer_no(), Action::look()});
  auto boxes = kit.events(Event::Kind::message);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"确定要清除吗？");
  EXPECT_EQ(boxes[0].title, u"提示");
  EXPECT_EQ(boxes[0].buttons, u"yes_no");
  EXPECT_EQ(kit.last_look().value_of(u"txtJJZZ_DJ"), text::Text(u"二等"));  // still open, input kept
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_8"}));
  EXPECT_EQ(caption(), "2003-09");
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(Jjzz, ClearAnsweredYesEmptiesTheRowSavesAndProtects) {
  open(first_row("2003-09", {{"S_3125", "原单位"}, {"S_3126", "原名称"}, {"S_3127", "原等级"}}));
  show({Action::type(u"txtJJZZ_PZDW", u"不会写入"), Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJJZZQK_3124=[录入修改]", "bookmark S_3125=",
                                "bookmark S_3126=", "bookmark S_3127=", "saved", "goto WP_8", "protected",
                                "goto WP_8"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_8");
  EXPECT_EQ(bookmark(u"S_3129"), "第二行单位");
}

TEST_F(Jjzz, CloseWritesNothingSavesNothingButProtectsAtTheWayPoint) {
  open(first_row("2003-09"));
  show({Action::type(u"txtJJZZ_PZDW", u"改了"), Action::select(u"Combo1", u"2010"), Action::click(u"btnClose")});
  // Unload (protect, jump), then protect (nothing to do) and jump again.
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_8", "goto WP_8"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_8");
  EXPECT_EQ(caption(), "2003-09");
  EXPECT_EQ(read_file(), file_bytes_at_open);

  // The close box: the Unload event alone, one jump.
  show({Action::type(u"txtJJZZ_PZDW", u"又改了"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_8"}));
  EXPECT_EQ(kit.events(Event::Kind::form_closed).back().how, u"close_box");
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(Jjzz, EveryOpeningStartsAfresh) {
  open();
  show({Action::type(u"txtJJZZ_PZDW", u"未保存"), Action::select(u"Combo1", u"2010"), Action::close()});
  show({Action::look()});
  EXPECT_EQ(kit.last_look().value_of(u"txtJJZZ_PZDW"), text::Text(u""));
  EXPECT_EQ(kit.last_look().value_of(u"Combo1"), text::Text(u"1960"));
}

TEST_F(Jjzz, LoadGoesOnPastAMissingBookmark) {
  open({.bookmarks = {{"S_3125", "甲"}, {"S_3127", "丙"}}, .leave_out = {"S_3126"}});
  show({Action::look()});
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"txtJJZZ_PZDW"), text::Text(u"甲"));
  EXPECT_EQ(look.value_of(u"txtJJZZ_JJMC"), text::Text(u""));
  EXPECT_EQ(look.value_of(u"txtJJZZ_DJ"), text::Text(u"丙"));
  EXPECT_TRUE(kit.message_texts().empty());
}

TEST_F(Jjzz, FailingCommitIsShownAndKeepsTheDialogAndTheFileOnDisk) {
  // The row's last bookmark is missing: OK stops there with the error shown,
  // the file is not saved, the dialog stays open with what was typed.
  open({.leave_out = {"S_3127"}});
  show({Action::type(u"txtJJZZ_PZDW", u"某单位"), Action::click(u"btnAdd"), Action::look()});
  ASSERT_EQ(kit.message_texts().size(), 1u);
  EXPECT_NE(kit.message_texts()[0].find(u"S_3127"), text::Text::npos);
  EXPECT_EQ(kit.last_look().value_of(u"txtJJZZ_PZDW"), text::Text(u"某单位"));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);  // the close box protected it
}

TEST_F(Jjzz, OnTheFormTemplateOkAndClearFillAndEmptyTheirOwnRow) {
  open_template();
  const text::Text first_row_before = doc->bookmark_text(u"S_3125");
  show({Action::look()}, 3128, u"lblJJZZQK_3128");
  EXPECT_EQ(kit.last_look().value_of(u"Combo1"), text::Text(u"1960"));  // the template's rows are empty

  show({Action::select(u"Combo1", u"2010"), Action::select(u"Combo2", u"06"), Action::type(u"txtJJZZ_PZDW", u"某省科技厅"),
        Action::type(u"txtJJZZ_DJ", u"省部级"), Action::click(u"btnAdd")},
       3128, u"lblJJZZQK_3128");
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJJZZQK_3128=2010-06", "bookmark S_3129=某省科技厅",
                                "bookmark S_3130=", "bookmark S_3131=省部级", "saved", "goto WP_8", "protected",
                                "goto WP_8"}));
  EXPECT_EQ(doc->bookmark_text(u"S_3125"), first_row_before);

  // The saved file, opened on its own, holds the row.
  auto saved = document::Document::open(file);
  EXPECT_EQ(saved->control_caption(u"lblJJZZQK_3128"), u"2010-06");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3129")), "某省科技厅");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3131")), "省部级");

  show({Action::click(u"Command1"), Action::answer_yes()}, 3128, u"lblJJZZQK_3128");
  EXPECT_EQ(caption(u"lblJJZZQK_3128"), "[录入修改]");
  EXPECT_EQ(bookmark(u"S_3129"), "");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}
