// The field table of SectionDialog on a fixed-section and an entry dialog
// of the special edition, each declared with only its fields (no checks,
// no layout) the way its real dialog will be: the applicant's SQZ
// (sqz_fields.h: labels and bookmarks mixed, Load that reports its last
// error) and the work history's JL (an entry dialog with a period and an
// "_N" bookmark). The project's SBXM, built on the same table, is tested
// in sbxm_test.cpp.

#include <gtest/gtest.h>

#include "dialogs/date_lists.h"
#include "dialogs/entry_dialog.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/sqz_fields.h"

using automation::Variant;
using dialogs_test::Changes;
using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using namespace dialogs::fields;
using Texts = std::vector<text::Text>;

namespace {

// --- SQZ: the applicant ---

class SqzTable : public dialogs_test::DialogTest {
 protected:
  SqzTable() : DialogTest(dialogs_test::sqz_section) {}
  dialogs_test::SqzFields form;
};

TEST_F(SqzTable, LoadReadsLabelsAndBookmarksInOrderAndFillsDefaults) {
  open({.captions = {{"lblUserName", "[录入修改]张三"}, {"label_1014", "1001"}},
        .bookmarks = {{"S_1002", "12345"}, {"S_1004", "项目"}}});
  show_form(form, {Action::look()});
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"txtUserName"), u"张三");
  EXPECT_EQ(look.value_of(u"txtID"), u"12345");
  EXPECT_EQ(look.value_of(u"txtXMMC"), u"项目");
  EXPECT_EQ(look.value_of(u"txtYear"), text::number(dialogs::current_year()));
  EXPECT_EQ(form.deptid.caption(), u"1001");
}

TEST_F(SqzTable, CommitWritesLabelsAndBookmarksInTheirOrderNamesAsTyped) {
  open();
  show_form(form, {Action::type(u"txtUserName", u" 张三 "), Action::type(u"txtID", u" 12345 "),
                   Action::type(u"txtSZDW", u"某大学"), Action::type(u"txtXMMC", u"项目"),
                   Action::type(u"txtYear", u"2009"), Action::click(u"CommandButton1")});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblUserName= 张三 ", "caption lblName= 张三 ",
                                "bookmark S_1002=12345", "bookmark S_1003=某大学", "bookmark S_1004=项目",
                                "bookmark S_1011=2009", "caption label_1014=0000", "saved", "goto WP_3",
                                "protected", "goto WP_3"}));
}

TEST_F(SqzTable, ClearResetsNamesToTheMarkerAndTheCodeToNothing) {
  open({.bookmarks = {{"S_1002", "12345"}}});
  show_form(form, {Action::click(u"CommandButton4"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblUserName=[录入修改]", "caption lblName=[录入修改]",
                                "bookmark S_1002=", "bookmark S_1003=", "bookmark S_1004=", "bookmark S_1011=",
                                "caption label_1014=", "saved", "goto WP_3", "protected", "goto WP_3"}));
}

TEST_F(SqzTable, LoadGoesOnPastAFailureThenReportsItAndClosesUnshown) {
  open({.bookmarks = {{"S_1002", "12345"}, {"S_1004", "项目"}}, .leave_out = {"S_1003"}});
  show_form(form, {});
  ASSERT_EQ(kit.message_texts().size(), 1u);
  EXPECT_NE(kit.message_texts()[0].find(u"S_1003"), text::Text::npos);
  EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
  EXPECT_EQ(form.txtXMMC.text(), u"项目");  // read after the failing field
  EXPECT_EQ(form.deptid.caption(), u"0000");
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_3"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

// --- JL: a work-history row, an entry dialog with a period ---

class JlFields : public dialogs::EntryDialog {
 public:
  JlFields() : EntryDialog(u"JL", u"主要研究工作经历") {
    describe_entry({
        .year_lists = {&Combo1, &Combo3},
        .month_lists = {&Combo2, &Combo4},
        .date_lists = {&Combo1, &Combo2, &Combo3, &Combo4},
        .fields = {text_of(entry_bookmark(1), txtJL_DW), text_of(entry_bookmark(2), txtJL_ZW),
                   text_of(entry_bookmark(3), txtJL_YJKT), text_of(entry_bookmark(3, u"_N"), txtJL_YJNR)},
    });
    btnAdd.on_click = [this] {
      if (check_date_range()) commit_fields();
    };
    Command1.on_click = [this] { clear_fields(); };
  }
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::ComboBox& Combo2 = add<ui::ComboBox>(u"Combo2");
  ui::ComboBox& Combo3 = add<ui::ComboBox>(u"Combo3");
  ui::ComboBox& Combo4 = add<ui::ComboBox>(u"Combo4");
  ui::TextBox& txtJL_DW = add<ui::TextBox>(u"txtJL_DW");
  ui::TextBox& txtJL_ZW = add<ui::TextBox>(u"txtJL_ZW");
  ui::TextBox& txtJL_YJKT = add<ui::TextBox>(u"txtJL_YJKT");
  ui::TextBox& txtJL_YJNR = add<ui::TextBox>(u"txtJL_YJNR");
  ui::Button& btnAdd = add<ui::Button>(u"btnAdd", u"添加");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"清除");
};

const dialogs_test::Section jl_section = {
    .heading = "三、主要研究工作经历",
    .rows = {{"lblGZJL_3069", "[录入修改]", {{"S_3070", ""}, {"S_3071", ""}, {"S_3072", ""}, {"S_3072_N", ""}}}},
    .way_point = "WP_6",
};

class JlTable : public dialogs_test::DialogTest {
 protected:
  JlTable() : DialogTest(jl_section) {}
  void show_row(std::vector<Action> actions) {
    form.Num = 3069;
    form.entry_label = label(u"lblGZJL_3069");
    show_form(form, std::move(actions));
  }
  JlFields form;
};

TEST_F(JlTable, APeriodLoadsIntoFourListsAndIsWrittenBackWithTheSuffixedBookmark) {
  open({.captions = {{"lblGZJL_3069", "2001-09 至 2004-07"}}, .bookmarks = {{"S_3072_N", "内容"}}});
  show_row({Action::look(), Action::select(u"Combo4", u"08"), Action::type(u"txtJL_DW", u" 某所 "),
            Action::click(u"btnAdd")});
  const Event look = kit.events(Event::Kind::look).at(0);
  EXPECT_EQ(look.value_of(u"Combo1"), u"2001");
  EXPECT_EQ(look.value_of(u"Combo3"), u"2004");
  EXPECT_EQ(look.value_of(u"txtJL_YJNR"), u"内容");
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblGZJL_3069=2001-09 至 2004-08", "bookmark S_3070=某所",
                                "bookmark S_3071=", "bookmark S_3072=", "bookmark S_3072_N=内容", "saved",
                                "goto WP_6", "protected", "goto WP_6"}));
}

TEST_F(JlTable, APeriodMustEndInALaterMonthOrNothingIsWritten) {
  struct Case {
    const char16_t* end_year;
    const char16_t* end_month;
    bool passes;
  };
  for (const Case& c : {Case{u"2003", u"09", false}, Case{u"2003", u"08", false}, Case{u"2003", u"10", true},
                        Case{u"2004", u"01", true}}) {
    SCOPED_TRACE(text::to_utf8(c.end_year) + "-" + text::to_utf8(c.end_month));
    kit.clear_log();
    JlFields fresh;
    open();
    fresh.Num = 3069;
    fresh.entry_label = label(u"lblGZJL_3069");
    show_form(fresh, {Action::select(u"Combo1", u"2003"), Action::select(u"Combo2", u"09"),
                      Action::select(u"Combo3", c.end_year), Action::select(u"Combo4", c.end_month),
                      Action::click(u"btnAdd"), Action::close()});
    if (c.passes) {
      EXPECT_TRUE(kit.message_texts().empty());
      EXPECT_EQ(caption(u"lblGZJL_3069"),
                "2003-09 至 " + text::to_utf8(c.end_year) + "-" + text::to_utf8(c.end_month));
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

TEST_F(JlTable, ClearEmptiesTheRowWithTheSuffixedBookmarkLast) {
  open({.captions = {{"lblGZJL_3069", "2001-09 至 2004-07"}}});
  show_row({Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblGZJL_3069=[录入修改]", "bookmark S_3070=",
                                "bookmark S_3071=", "bookmark S_3072=", "bookmark S_3072_N=", "saved", "goto WP_6",
                                "protected", "goto WP_6"}));
}

}  // namespace
