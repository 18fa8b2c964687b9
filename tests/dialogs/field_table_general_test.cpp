// The field table of SectionDialog on two dialogs of the general edition,
// each declared with only its fields the way its real dialog will be: the
// applicant's SQZ (sqz_fields.h), which jumps to its way-point before it
// saves, and the
// work history's JL, which names its bookmarks "S_30" + (JLNum + k) and
// reaches its row's label through its own GetLabel and SetLabel.

#include <gtest/gtest.h>

#include "dialogs/section_dialog.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/dialogs/sqz_fields.h"

using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using namespace dialogs::fields;

namespace {

// --- SQZ: saved after the jump ---

class GeneralSqzTable : public dialogs_test::DialogTest {
 protected:
  GeneralSqzTable() : DialogTest(dialogs_test::sqz_section) {}
  dialogs_test::SqzFields form;
};

TEST_F(GeneralSqzTable, CommitAndClearJumpBeforeTheySave) {
  open();
  show_form(form, {Action::type(u"txtUserName", u"李四"), Action::type(u"txtID", u"54321"),
                   Action::type(u"txtYear", u"2010"), Action::click(u"CommandButton1")});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblUserName=李四", "caption lblName=李四",
                                "bookmark S_1002=54321", "bookmark S_1003=", "bookmark S_1004=",
                                "bookmark S_1011=2010", "caption label_1014=0000", "goto WP_3", "saved",
                                "protected", "goto WP_3"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);

  dialogs_test::SqzFields again;
  show_form(again, {Action::click(u"CommandButton4"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblUserName=[录入修改]", "caption lblName=[录入修改]",
                                "bookmark S_1002=", "bookmark S_1003=", "bookmark S_1004=", "bookmark S_1011=",
                                "caption label_1014=", "goto WP_3", "saved", "protected", "goto WP_3"}));
}

// --- JL: a row named by JLNum ---

class JlFields : public dialogs::SectionDialog {
 public:
  JlFields() : SectionDialog(u"JL", u"主要研究工作经历") {
    describe({.fields = {
                  text_of(label_through([this] { return GetLabel(label_number()); },
                                        [this](text::TextView t) { SetLabel(label_number(), t); }),
                          txtJL_QZNY, Spaces::kept),
                  text_of(numbered_bookmark(u"S_30", 0), txtJL_DW),
                  text_of(numbered_bookmark(u"S_30", 1), txtJL_YJNR),
                  text_of(numbered_bookmark(u"S_30", 2), txtJL_XMFG),
              }});
    btnAdd.on_click = [this] { commit_fields(); };
    Command1.on_click = [this] { clear_fields(); };
  }
  text::Text JLNum;
  ui::TextBox& txtJL_QZNY = add<ui::TextBox>(u"txtJL_QZNY");
  ui::TextBox& txtJL_DW = add<ui::TextBox>(u"txtJL_DW");
  ui::TextBox& txtJL_YJNR = add<ui::TextBox>(u"txtJL_YJNR");
  ui::TextBox& txtJL_XMFG = add<ui::TextBox>(u"txtJL_XMFG");
  ui::Button& btnAdd = add<ui::Button>(u"btnAdd", u"添加");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"清除");

 protected:
  long long base_number() const override { return text::parse_integer(JLNum).value_or(0); }

 private:
  int label_number() const { return static_cast<std::int16_t>(base_number() - 1); }
  static bool names_a_row(int m) { return m >= 32 && m <= 68 && m % 4 == 0; }
  text::Text GetLabel(int m) { return names_a_row(m) ? document_caption(u"lblJL_" + text::number(m)) : text::Text(); }
  void SetLabel(int m, text::TextView period) {
    if (names_a_row(m)) set_document_caption(u"lblJL_" + text::number(m), period);
  }
};

class GeneralJlTable : public dialogs_test::DialogTest {
 protected:
  GeneralJlTable()
      : DialogTest({.heading = "三、主要研究工作经历",
                    .rows = {{"lblJL_32", "[录入修改]", {{"S_3033", ""}, {"S_3034", ""}, {"S_3035", ""}}},
                             {"lblJL_36", "[录入修改]", {{"S_3037", ""}, {"S_3038", ""}, {"S_3039", ""}, {"S_3040", ""}}}},
                    .way_point = "WP_7"}) {}
  void show_row(const char16_t* jl_num, std::vector<Action> actions) {
    JlFields form;
    form.JLNum = jl_num;
    show_form(form, std::move(actions));
  }
};

TEST_F(GeneralJlTable, ARowWritesItsLabelAsTypedAndItsThreeNumberedBookmarks) {
  open({.captions = {{"lblJL_32", "[录入修改]"}}, .bookmarks = {{"S_3034", "内容"}}});
  show_row(u"33", {Action::look(), Action::type(u"txtJL_QZNY", u" 2001.9-2004.7 "), Action::type(u"txtJL_DW", u" 某所 "),
                   Action::click(u"btnAdd")});
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_QZNY"), u"");
  EXPECT_EQ(kit.last_look().value_of(u"txtJL_YJNR"), u"内容");
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJL_32= 2001.9-2004.7 ", "bookmark S_3033=某所",
                                "bookmark S_3034=内容", "bookmark S_3035=", "saved", "goto WP_7", "protected",
                                "goto WP_7"}));

  show_row(u"33", {Action::click(u"Command1"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJL_32=[录入修改]", "bookmark S_3033=", "bookmark S_3034=",
                                "bookmark S_3035=", "saved", "goto WP_7", "protected", "goto WP_7"}));
}

TEST_F(GeneralJlTable, ANumberThatNamesNoRowStillWritesItsBookmarks) {
  open();
  show_row(u"38", {Action::type(u"txtJL_QZNY", u"2001"), Action::type(u"txtJL_DW", u"某所"), Action::click(u"btnAdd")});
  EXPECT_EQ(happened, (Happened{"unprotected", "bookmark S_3038=某所", "bookmark S_3039=", "bookmark S_3040=",
                                "saved", "goto WP_7", "protected", "goto WP_7"}));
  EXPECT_TRUE(kit.message_texts().empty());
}

TEST_F(GeneralJlTable, LoadStopsAtItsFirstFailure) {
  open({.captions = {{"lblJL_32", "2001-2004"}}, .leave_out = {"S_3033"}});
  EXPECT_THROW(show_row(u"33", {}), automation::AutomationError);
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_7"}));
}

}  // namespace
