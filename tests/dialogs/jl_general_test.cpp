// JL of the general edition, a row of the research work history named by
// the number ShowForm_JL passes: the label lblJL_<number - 1> holds the
// period as typed, "S_30" + number, + 1, + 2 the unit, the research content
// and the role in the project.

#include <gtest/gtest.h>

#include "core/form_object.h"
#include "editions/general/jl.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/dialogs/jl_section.h"

using automation::Variant;
using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

class GeneralJl : public dialogs_test::DialogTest {
 protected:
  GeneralJl() : DialogTest(dialogs_test::jl_general_section) {}
  void show(std::int16_t num, std::vector<Action> actions) {
    DialogTest::show(u"ShowForm_JL", {Variant(num)}, std::move(actions));
  }
  // The row's label (of number num - 1) and its three bookmarks.
  std::vector<std::string> row(int num) {
    auto b = [&](int k) { return bookmark(text::from_utf8("S_30" + std::to_string(num + k)).c_str()); };
    return {caption(text::from_utf8("lblJL_" + std::to_string(num - 1)).c_str()), b(0), b(1), b(2)};
  }
};

}  // namespace

TEST_F(GeneralJl, LoadReadsTheRowsLabelWithoutTheMarkerAndItsThreeBookmarks) {
  struct Case {
    std::string label;
    const char16_t* period;
  };
  for (const Case& c : {Case{"[录入修改]", u""}, Case{" 2001.9-2004.7 ", u" 2001.9-2004.7 "},
                        Case{"2001[录入修改]年起", u"2001年起"}}) {
    SCOPED_TRACE(c.label);
    open({.captions = {{"lblJL_32", c.label}}, .bookmarks = {{"S_3033", "某所"}, {"S_3035", "负责人"}}});
    show(33, {Action::look()});
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"txtJL_QZNY"), text::Text(c.period));
    EXPECT_EQ(look.value_of(u"txtJL_DW"), text::Text(u"某所"));
    EXPECT_EQ(look.value_of(u"txtJL_YJNR"), text::Text(u""));
    EXPECT_EQ(look.value_of(u"txtJL_XMFG"), text::Text(u"负责人"));
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_7"}));
    document::Application::instance().close_all();
  }
  // ShowForm_JL's number names the second row's bookmarks and label.
  open();
  show(37, {Action::look()});
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_QZNY"), text::Text(u"2005.1-2007.12"));
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_DW"), text::Text(u"第二行单位"));
}

TEST_F(GeneralJl, DialogShowsEveryControlWithItsCaption) {
  open();
  show(33, {Action::look()});
  EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, u"主要研究工作经历");
  const Event look = kit.last_look();
  const std::pair<const char16_t*, const char16_t*> captions[] = {
      {u"Label1", u"起止年月："}, {u"Label2", u"单位："},   {u"Label3", u"研究内容："}, {u"Label4", u"项目分工："},
      {u"btnAdd", u"添加"},       {u"Command1", u"清除"}, {u"btnClose", u"关闭"}};
  for (auto [name, caption] : captions) EXPECT_EQ(look.value_of(name), text::Text(caption)) << text::to_utf8(name);
  general::JL form;
  EXPECT_EQ(form.default_button(), &form.btnAdd);
  EXPECT_TRUE(form.txtJL_YJNR.multi_line());
}

TEST_F(GeneralJl, OkWritesThePeriodAsTypedThenTheThreeBookmarksTrimmed) {
  open({.bookmarks = {{"S_3034", "旧内容"}}});
  show(33, {Action::type(u"txtJL_QZNY", u" 2001.9-2004.7 "), Action::type(u"txtJL_DW", u" 某研究所 "),
            Action::type(u"txtJL_YJNR", u"第一行\r\n第二行 "), Action::click(u"btnAdd")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJL_32= 2001.9-2004.7 ", "bookmark S_3033=某研究所",
                                "bookmark S_3034=第一行\n第二行", "bookmark S_3035=", "saved", "goto WP_7",
                                "protected", "goto WP_7"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_7");
  EXPECT_EQ(row(37), (std::vector<std::string>{"2005.1-2007.12", "第二行单位", "", ""}));
}

TEST_F(GeneralJl, ABlankPeriodIsRefusedWhateverElseIsFilled) {
  for (const char16_t* period : {u"", u"   "}) {
    SCOPED_TRACE(text::to_utf8(period));
    kit.clear_log();
    open();
    show(33, {Action::type(u"txtJL_QZNY", period), Action::type(u"txtJL_DW", u"某所"), Action::click(u"btnAdd"),
              Action::look()});
    EXPECT_EQ(kit.message_texts(), Texts{u"请填写主要研究工作经历！"});
    EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
    EXPECT_EQ(kit.focus_moves(), Texts{u"txtJL_QZNY"});
    EXPECT_EQ(kit.last_look().value_of(u"txtJL_DW"), text::Text(u"某所"));
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_7"}));
    EXPECT_EQ(read_file(), file_bytes_at_open);
    document::Application::instance().close_all();
  }
  // Any other text passes: the period is not read as a date.
  kit.clear_log();
  open();
  show(33, {Action::type(u"txtJL_QZNY", u"至今"), Action::click(u"btnAdd")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(caption(u"lblJL_32"), "至今");
}

TEST_F(GeneralJl, ClearAnsweredNoChangesNothingAnsweredYesShowsTheMarkerAndEmptiesTheBookmarks) {
  open({.captions = {{"lblJL_32", "2001-2004"}}, .bookmarks = {{"S_3033", "某所"}}});
  show(33, {Action::click(u"Command1"), Action::answer_no(), Action::look()});
  EXPECT_EQ(kit.message_texts(), Texts{u"确定要清除吗？"});
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_QZNY"), text::Text(u"2001-2004"));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show(33, {Action::type(u"txtJL_DW", u"不写"), Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJL_32=[录入修改]", "bookmark S_3033=", "bookmark S_3034=",
                                "bookmark S_3035=", "saved", "goto WP_7", "protected", "goto WP_7"}));
  EXPECT_EQ(row(37), (std::vector<std::string>{"2005.1-2007.12", "第二行单位", "", ""}));
}

TEST_F(GeneralJl, CloseAndTheCloseBoxWriteNothing) {
  open();
  show(33, {Action::type(u"txtJL_QZNY", u"2001"), Action::click(u"btnClose")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_7", "goto WP_7"}));
  show(33, {Action::type(u"txtJL_QZNY", u"2001"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_7"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(GeneralJl, ANumberThatNamesNoRowReadsAndWritesNoLabelButItsBookmarks) {
  open({.bookmarks = {{"S_3038", "第二行内容"}}});
  show(38, {Action::look(), Action::type(u"txtJL_QZNY", u"2001"), Action::type(u"txtJL_DW", u"某所"),
            Action::click(u"btnAdd")});
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_QZNY"), text::Text(u""));
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_DW"), text::Text(u"第二行内容"));
  EXPECT_EQ(happened, (Happened{"unprotected", "bookmark S_3038=某所", "bookmark S_3039=", "bookmark S_3040=", "saved",
                                "goto WP_7", "protected", "goto WP_7"}));
  EXPECT_TRUE(kit.message_texts().empty());
}

TEST_F(GeneralJl, LoadStopsAtItsFirstFailureAndTheErrorReachesTheMacro) {
  open({.captions = {{"lblJL_32", "2001-2004"}}, .bookmarks = {{"S_3035", "负责人"}}, .leave_out = {"S_3034"}});
  general::JL form;
  form.JLNum = u"33";
  try {
    show_form(form, {Action::look()});
    ADD_FAILURE() << "the load did not fail";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(e.description().find(u"S_3034"), text::Text::npos);
  }
  EXPECT_EQ(form.txtJL_QZNY.text(), u"2001-2004");  // read before the failing step
  EXPECT_EQ(form.txtJL_XMFG.text(), u"");           // not after it
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_7"}));
  kit.clear_pending();

  EXPECT_THROW(show(33, {}), automation::AutomationError);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(GeneralJl, OnTheFormTemplateEveryRowFillsItselfAndOkWithoutChangesKeepsIt) {
  open_template();
  std::vector<int> numbers;
  for (int m = 32; m <= 68; m += 4) numbers.push_back(m + 1);
  for (int n : numbers) {
    SCOPED_TRACE(n);
    const std::string unit = "单位" + std::to_string(n);
    show(static_cast<std::int16_t>(n), {Action::type(u"txtJL_QZNY", u"2001.9-2004.7"),
                                        Action::type(u"txtJL_DW", text::from_utf8(unit)),
                                        Action::type(u"txtJL_XMFG", u"负责人"), Action::click(u"btnAdd")});
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(row(n), (std::vector<std::string>{"2001.9-2004.7", unit, "", "负责人"}));
  }
  for (int n : numbers) {
    SCOPED_TRACE(n);
    const std::vector<std::string> before = row(n);
    show(static_cast<std::int16_t>(n), {Action::click(u"btnAdd")});
    EXPECT_EQ(row(n), before);
  }
  {
    auto saved = document::Document::open(file);
    EXPECT_EQ(saved->control_caption(u"lblJL_68"), u"2001.9-2004.7");
    EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3069")), "单位69");
  }
  show(45, {Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(row(45), (std::vector<std::string>{"[录入修改]", "", "", ""}));
  EXPECT_EQ(row(49), (std::vector<std::string>{"2001.9-2004.7", "单位49", "", "负责人"}));
}
