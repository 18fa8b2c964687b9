// JL of the special edition, a row of the research work history, played by
// the scripted user on real documents opened through ShowForm_JL with the
// row's base number and label.

#include <gtest/gtest.h>

#include "core/form_object.h"
#include "dialogs/today.h"
#include "editions/special/jl.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/dialogs/jl_section.h"

using automation::Variant;
using dialogs_test::Changes;
using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

class Jl : public dialogs_test::DialogTest {
 protected:
  Jl() : DialogTest(dialogs_test::jl_section) {}
  // Plays `actions` on the dialog opened for the row `num` with its label.
  void show(std::vector<Action> actions, std::int16_t num = 3069) {
    const text::Text label_name = u"lblGZJL_" + text::number(num);
    DialogTest::show(u"ShowForm_JL", {Variant(num), Variant(label(label_name.c_str()))}, std::move(actions));
  }
  // The row's label and its four bookmarks.
  std::vector<std::string> row(std::int16_t num) {
    auto b = [&](int k, const char* suffix = "") {
      return bookmark(text::from_utf8("S_" + std::to_string(num + k) + suffix).c_str());
    };
    return {caption(text::from_utf8("lblGZJL_" + std::to_string(num)).c_str()), b(1), b(2), b(3), b(3, "_N")};
  }
  std::vector<text::Text> lists(const Event& look) {
    std::vector<text::Text> out;
    for (const char16_t* c : {u"Combo1", u"Combo2", u"Combo3", u"Combo4"}) out.push_back(*look.value_of(c));
    return out;
  }
};

Changes first_row(std::string caption, std::map<std::string, std::string> bookmarks = {}) {
  return Changes{.captions = {{"lblGZJL_3069", std::move(caption)}}, .bookmarks = std::move(bookmarks)};
}

}  // namespace

TEST_F(Jl, LoadSetsTheFourListsFromThePeriodAndTheBoxesFromTheRowsBookmarks) {
  struct Case {
    std::string label;
    Texts lists;
  };
  const Case cases[] = {
      {"[录入修改]", {u"1960", u"01", u"1960", u"01"}},
      {"2001-09 至 2004-07", {u"2001", u"09", u"2004", u"07"}},
      {"1950-03 至 2999-11", {u"1960", u"03", u"1960", u"11"}},  // years outside the list
      {"2003-09", {u"2003", u"09", u"1960", u"01"}},             // a month text alone
      {"[录入修改]2001-09 至 2004-07", {u"2001", u"09", u"2004", u"07"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    open(first_row(c.label, {{"S_3070", "某研究所"}, {"S_3072", "课题"}, {"S_3072_N", "内容"}}));
    show({Action::look()});
    const Event look = kit.last_look();
    EXPECT_EQ(lists(look), c.lists);
    EXPECT_EQ(look.value_of(u"txtJL_DW"), text::Text(u"某研究所"));
    EXPECT_EQ(look.value_of(u"txtJL_ZW"), text::Text(u""));
    EXPECT_EQ(look.value_of(u"txtJL_YJKT"), text::Text(u"课题"));
    EXPECT_EQ(look.value_of(u"txtJL_YJNR"), text::Text(u"内容"));
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
    document::Application::instance().close_all();
  }
  // The second row reads its own label and bookmarks.
  open();
  show({Action::look()}, 3073);
  EXPECT_EQ(lists(kit.last_look()), (Texts{u"2005", u"01", u"2007", u"12"}));
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_DW"), text::Text(u"第二行单位"));
}

TEST_F(Jl, TheYearListsEndAtTodaysYear) {
  struct Case {
    dialogs::CalendarDate today;
    const char16_t* year;  // what a period in 2024 loads as
  };
  for (const Case& c : {Case{{2024, 1, 1}, u"2024"}, Case{{2023, 12, 31}, u"1960"}, Case{{2024, 2, 29}, u"2024"}}) {
    SCOPED_TRACE(c.today.year);
    dialogs::FixedToday fixed(c.today);
    open(first_row("2024-01 至 2024-02"));
    show({Action::look()});
    EXPECT_EQ(lists(kit.last_look()), (Texts{c.year, u"01", c.year, u"02"}));
    document::Application::instance().close_all();
  }
}

TEST_F(Jl, DialogShowsEveryControlWithItsCaption) {
  open();
  show({Action::look()});
  EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, u"主要研究工作经历");
  const Event look = kit.last_look();
  const std::pair<const char16_t*, const char16_t*> captions[] = {
      {u"Label1", u"起止时间："}, {u"Label2", u"年"},         {u"Label3", u"月"},
      {u"Label4", u"至"},         {u"Label5", u"年"},         {u"Label6", u"月"},
      {u"Label7", u"工作单位："}, {u"Label8", u"职    务："}, {u"Label9", u"研究课题："},
      {u"Label10", u"本人承担的研究内容："}, {u"btnAdd", u"添加"}, {u"Command1", u"清除"},
      {u"btnClose", u"关闭"}};
  for (auto [name, caption] : captions) EXPECT_EQ(look.value_of(name), text::Text(caption)) << text::to_utf8(name);
  special::JL form;
  EXPECT_EQ(form.default_button(), &form.btnAdd);
  EXPECT_TRUE(form.txtJL_YJNR.multi_line());
  for (ui::TextBox* box : {&form.txtJL_DW, &form.txtJL_ZW, &form.txtJL_YJKT, &form.txtJL_YJNR})
    EXPECT_EQ(box->max_length(), 0);
}

TEST_F(Jl, OkWritesThePeriodThenTheFourBookmarksTrimmedWithoutCarriageReturns) {
  open(first_row("[录入修改]", {{"S_3071", "旧职务"}}));
  show({Action::select(u"Combo1", u"2001"), Action::select(u"Combo2", u"09"), Action::select(u"Combo3", u"2004"),
        Action::select(u"Combo4", u"07"), Action::type(u"txtJL_DW", u" 某研究所 "), Action::type(u"txtJL_ZW", u"助理研究员"),
        Action::type(u"txtJL_YJKT", u"课题 "), Action::type(u"txtJL_YJNR", u"第一行\r\n第二行"),
        Action::click(u"btnAdd")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblGZJL_3069=2001-09 至 2004-07", "bookmark S_3070=某研究所",
                                "bookmark S_3071=助理研究员", "bookmark S_3072=课题",
                                "bookmark S_3072_N=第一行\n第二行", "saved", "goto WP_6", "protected", "goto WP_6"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_6");
  EXPECT_EQ(row(3073), (std::vector<std::string>{"2005-01 至 2007-12", "第二行单位", "", "", ""}));

  show({Action::look()});
  EXPECT_EQ(lists(kit.last_look()), (Texts{u"2001", u"09", u"2004", u"07"}));
  // The line break comes back as the document keeps it; no carriage return.
  const text::Text content = *kit.last_look().value_of(u"txtJL_YJNR");
  EXPECT_EQ(content.find(u'\r'), text::Text::npos);
  EXPECT_TRUE(content.starts_with(u"第一行") && content.ends_with(u"第二行")) << text::to_utf8(content);
}

TEST_F(Jl, APeriodMustEndInALaterMonthOrNothingIsWritten) {
  struct Case {
    const char16_t* end_year;
    const char16_t* end_month;
    bool passes;
  };
  for (const Case& c : {Case{u"2003", u"09", false}, Case{u"2003", u"08", false}, Case{u"2002", u"12", false},
                        Case{u"2003", u"10", true}, Case{u"2004", u"01", true}}) {
    SCOPED_TRACE(text::to_utf8(c.end_year) + "-" + text::to_utf8(c.end_month));
    kit.clear_log();
    open();
    // The range is checked before the fields: all of them are empty here.
    show({Action::select(u"Combo1", u"2003"), Action::select(u"Combo2", u"09"), Action::select(u"Combo3", c.end_year),
          Action::select(u"Combo4", c.end_month), Action::type(u"txtJL_DW", c.passes ? u"某所" : u""),
          Action::click(u"btnAdd"), Action::close()});
    if (c.passes) {
      EXPECT_TRUE(kit.message_texts().empty());
      EXPECT_EQ(caption(u"lblGZJL_3069"), "2003-09 至 " + text::to_utf8(c.end_year) + "-" + text::to_utf8(c.end_month));
    } else {
      EXPECT_EQ(kit.message_texts(), Texts{u"起止时间设置不正确！"});
      EXPECT_TRUE(kit.focus_moves().empty());
      EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
      EXPECT_EQ(read_file(), file_bytes_at_open);
    }
    kit.clear_pending();
    document::Application::instance().close_all();
  }
}

TEST_F(Jl, OneFilledFieldIsEnoughNoneIsRefused) {
  open(first_row("[录入修改]", {{"S_3070", "旧单位"}}));
  show({Action::select(u"Combo3", u"2001"), Action::type(u"txtJL_DW", u"  "), Action::type(u"txtJL_ZW", u""),
        Action::type(u"txtJL_YJKT", u" "), Action::type(u"txtJL_YJNR", u"   "), Action::click(u"btnAdd"),
        Action::look()});
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写完整！"});
  EXPECT_EQ(kit.focus_moves(), Texts{u"txtJL_DW"});
  EXPECT_EQ(kit.last_look().value_of(u"Combo3"), text::Text(u"2001"));  // still open
  EXPECT_EQ(read_file(), file_bytes_at_open);
  document::Application::instance().close_all();

  for (const char16_t* box : {u"txtJL_DW", u"txtJL_ZW", u"txtJL_YJKT", u"txtJL_YJNR"}) {
    SCOPED_TRACE(text::to_utf8(box));
    kit.clear_log();
    open(first_row("[录入修改]", {{"S_3070", "旧单位"}, {"S_3072_N", "旧内容"}}));
    show({Action::select(u"Combo3", u"2001"), Action::type(u"txtJL_DW", u""), Action::type(u"txtJL_YJNR", u""),
          Action::type(box, u"填了"), Action::click(u"btnAdd")});
    EXPECT_TRUE(kit.message_texts().empty());
    std::vector<std::string> expected{"1960-01 至 2001-01", "", "", "", ""};
    const text::Text b(box);
    expected[b == u"txtJL_DW" ? 1 : b == u"txtJL_ZW" ? 2 : b == u"txtJL_YJKT" ? 3 : 4] = "填了";
    EXPECT_EQ(row(3069), expected);
    document::Application::instance().close_all();
  }
}

TEST_F(Jl, ClearAnsweredNoChangesNothingAnsweredYesEmptiesTheRowWithTheSuffixedBookmarkLast) {
  open(first_row("2001-09 至 2004-07", {{"S_3070", "某所"}, {"S_3072_N", "内容"}}));
  show({Action::type(u"txtJL_ZW", u"改了"), Action::click(u"Command1"), Action::answer_no(), Action::look()});
  EXPECT_EQ(kit.message_texts(), Texts{u"确定要清除吗？"});
  EXPECT_EQ(kit.events(Event::Kind::message)[0].buttons, u"yes_no");
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_ZW"), text::Text(u"改了"));
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show({Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblGZJL_3069=[录入修改]", "bookmark S_3070=", "bookmark S_3071=",
                                "bookmark S_3072=", "bookmark S_3072_N=", "saved", "goto WP_6", "protected",
                                "goto WP_6"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(row(3073), (std::vector<std::string>{"2005-01 至 2007-12", "第二行单位", "", "", ""}));
}

TEST_F(Jl, CloseAndTheCloseBoxWriteNothing) {
  open(first_row("2001-09 至 2004-07"));
  show({Action::type(u"txtJL_DW", u"改了"), Action::select(u"Combo1", u"2002"), Action::click(u"btnClose")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6", "goto WP_6"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  show({Action::type(u"txtJL_DW", u"又改了"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_6");
}

TEST_F(Jl, LoadGoesOnPastAMissingBookmarkSilently) {
  open({.captions = {{"lblGZJL_3069", "2001-09 至 2004-07"}},
        .bookmarks = {{"S_3070", "甲"}, {"S_3072_N", "丁"}},
        .leave_out = {"S_3071"}});
  show({Action::look()});
  const Event look = kit.last_look();
  EXPECT_EQ(lists(look), (Texts{u"2001", u"09", u"2004", u"07"}));
  EXPECT_EQ(look.value_of(u"txtJL_DW"), text::Text(u"甲"));
  EXPECT_EQ(look.value_of(u"txtJL_ZW"), text::Text(u""));
  EXPECT_EQ(look.value_of(u"txtJL_YJNR"), text::Text(u"丁"));
  EXPECT_TRUE(kit.message_texts().empty());
}

TEST_F(Jl, OnTheFormTemplateEveryRowFillsItselfAndOkWithoutChangesKeepsIt) {
  open_template();
  const std::int16_t rows[] = {3069, 3073, 3077, 3081, 3085, 3089, 3093};
  for (std::int16_t n : rows) {
    SCOPED_TRACE(n);
    const std::string unit = "单位" + std::to_string(n);
    show({Action::select(u"Combo1", u"2001"), Action::select(u"Combo3", u"2004"),
          Action::type(u"txtJL_DW", text::from_utf8(unit)), Action::type(u"txtJL_YJNR", u"内容"), Action::click(u"btnAdd")},
         n);
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(row(n), (std::vector<std::string>{"2001-01 至 2004-01", unit, "", "", "内容"}));
  }
  for (std::int16_t n : rows) {
    SCOPED_TRACE(n);
    const std::vector<std::string> before = row(n);
    show({Action::click(u"btnAdd")}, n);  // reopened, confirmed as it is
    EXPECT_EQ(row(n), before);
  }
  {
    auto saved = document::Document::open(file);
    EXPECT_EQ(saved->control_caption(u"lblGZJL_3093"), u"2001-01 至 2004-01");
    EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3096_N")), "内容");
  }
  show({Action::click(u"Command1"), Action::answer_yes()}, 3081);
  EXPECT_EQ(row(3081), (std::vector<std::string>{"[录入修改]", "", "", "", ""}));
  EXPECT_EQ(row(3085), (std::vector<std::string>{"2001-01 至 2004-01", "单位3085", "", "", "内容"}));
}
