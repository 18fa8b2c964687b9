// The field table of SectionDialog on the project's SBXM of the special
// edition, declared with only its fields (no checks, no layout) the way its
// real dialog will be: tick-box states, then marks, a grade built from two
// controls, Load that stops at its first failure. (SQZ and JL are tested as
// the real dialogs: sqz_test.cpp, jl_test.cpp, jl_general_test.cpp.)

#include <gtest/gtest.h>

#include "dialogs/date_lists.h"
#include "dialogs/entry_dialog.h"
#include "tests/dialogs/dialog_fixture.h"

using automation::Variant;
using dialogs_test::Changes;
using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using namespace dialogs::fields;
using Texts = std::vector<text::Text>;

namespace {

// --- SBXM: the project, tick boxes with their states and marks ---

class SbxmFields : public dialogs::SectionDialog {
 public:
  SbxmFields() : SectionDialog(u"SBXM", u"申报项目信息") {
    dialogs::SectionDialog::Description d{.fields = {text_of(document_label(u"SBXM_ZN"), Text_4001),
                                                     text_of(bookmark(u"S_4002"), Text_4002)}};
    for (ui::TickBox* box : checks) d.fields.push_back(state_of(bookmark(u"S_" + box->name().substr(6)), *box));
    for (ui::TickBox* box : checks) d.fields.push_back(mark_of(bookmark(u"S_" + box->name().substr(6) + u"_1"), *box));
    d.fields.push_back(text_of(bookmark(u"S_4015"), Text_4015));
    d.fields.push_back(dialogs::Field{.place = bookmark(u"S_4016"),
                                      .value = [this] { return grade_text(); },
                                      .load = [this](text::TextView g) { load_grade(g); }});
    describe(std::move(d));
    Command1.on_click = [this] { commit_fields(); };
    Command2.on_click = [this] { clear_fields(); };
  }
  ui::TextBox& Text_4001 = add<ui::TextBox>(u"Text_4001");
  ui::TextBox& Text_4002 = add<ui::TextBox>(u"Text_4002");
  ui::TickBox& Check_4003 = add<ui::TickBox>(u"Check_4003", u"基础研究");
  ui::TickBox& Check_4006 = add<ui::TickBox>(u"Check_4006", u"Zelkar面上资助项目");
  ui::TextBox& Text_4015 = add<ui::TextBox>(u"Text_4015");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::TextBox& Text1 = add<ui::TextBox>(u"Text1");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"确定");
  ui::Button& Command2 = add<ui::Button>(u"Command2", u"清除");
  std::vector<ui::TickBox*> checks{&Check_4003, &Check_4006};

 protected:
  void fill_lists() override {
    for (const char16_t* grade : {u"", u"一等", u"二等", u"三等"}) Combo1.add_item(grade);
    Combo1.set_list_index(0);
  }

 private:
  text::Text grade_text() const {
    if (!Check_4006.is_ticked()) return {};
    return Combo1.text() + u"，第" + text::trim(Text1.text()) + u"批";
  }
  void load_grade(text::TextView g) {
    if (g.empty()) return;
    Combo1.select_text(text::mid(g, 1, 2));
    const std::size_t at = g.find(u'第');
    const text::TextView batch = at == text::TextView::npos ? g : g.substr(at + 1);
    Text1.set_text(text::trim(text::remove_all(batch, u"批")));
  }
};

const dialogs_test::Section sbxm_section = {
    .heading = "四、申报项目信息",
    .rows = {{"SBXM_ZN", "[录入修改]",
              {{"S_4002", ""}, {"S_4003", ""}, {"S_4006", ""}, {"S_4003_1", ""}, {"S_4006_1", ""},
               {"S_4015", ""}, {"S_4016", ""}}}},
    .way_point = "WP_11",
};

class SbxmTable : public dialogs_test::DialogTest {
 protected:
  SbxmTable() : DialogTest(sbxm_section) {}
  SbxmFields form;
};

TEST_F(SbxmTable, StatesLoadAsTickedForAnyTextButNothingAndZeroAndTheGradeParsesBack) {
  struct Case {
    std::string state;
    bool ticked;
  };
  for (const Case& c : {Case{"1", true}, Case{"是", true}, Case{"0", false}, Case{"", false}}) {
    SCOPED_TRACE(c.state);
    SbxmFields fresh;
    open({.bookmarks = {{"S_4003", c.state}, {"S_4003_1", "√"}, {"S_4016", "三等，第7批"}}});
    show_form(fresh, {Action::look()});
    EXPECT_EQ(fresh.Check_4003.is_ticked(), c.ticked);
    EXPECT_EQ(fresh.Combo1.text(), u"三等");
    EXPECT_EQ(fresh.Text1.text(), u"7");
    document::Application::instance().close_all();
  }
}

TEST_F(SbxmTable, CommitWritesEveryStateThenEveryMarkThenFundsAndGrade) {
  open();
  show_form(form, {Action::type(u"Text_4001", u" 中文名 "), Action::type(u"Text_4002", u"Name"),
                   Action::set_tick(u"Check_4006", 1), Action::type(u"Text_4015", u"经费"), Action::select(u"Combo1", u"二等"),
                   Action::type(u"Text1", u"12"), Action::click(u"Command1")});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption SBXM_ZN=中文名", "bookmark S_4002=Name",
                                "bookmark S_4003=0", "bookmark S_4006=1", "bookmark S_4003_1=",
                                "bookmark S_4006_1=√", "bookmark S_4015=经费", "bookmark S_4016=二等，第12批",
                                "saved", "goto WP_11", "protected", "goto WP_11"}));
}

TEST_F(SbxmTable, ClearEmptiesStatesAndMarksInTheSameOrder) {
  open({.bookmarks = {{"S_4003", "1"}, {"S_4003_1", "√"}}});
  show_form(form, {Action::click(u"Command2"), Action::answer_yes()});
  EXPECT_EQ(happened, (Happened{"unprotected", "caption SBXM_ZN=[录入修改]", "bookmark S_4002=", "bookmark S_4003=",
                                "bookmark S_4006=", "bookmark S_4003_1=", "bookmark S_4006_1=", "bookmark S_4015=",
                                "bookmark S_4016=", "saved", "goto WP_11", "protected", "goto WP_11"}));
}

TEST_F(SbxmTable, LoadStopsAtItsFirstFailureAndTheErrorReachesTheOpener) {
  open({.bookmarks = {{"S_4003", "1"}, {"S_4015", "经费"}}, .leave_out = {"S_4002"}});
  try {
    show_form(form, {});
    ADD_FAILURE() << "the load did not fail";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(e.description().find(u"S_4002"), text::Text::npos);
  }
  EXPECT_FALSE(form.Check_4003.is_ticked());  // nothing after the failing field was read
  EXPECT_EQ(form.Text_4015.text(), u"");
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_11"}));
}

}  // namespace
