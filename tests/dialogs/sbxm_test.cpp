// SBXM in the edition the program is built for, played by the scripted
// user through ShowForm_SBXM on a real document: Load, OK with its checks,
// Clear, Close, a Load that stops at its first failure, and a round trip
// on the form template.

#include <gtest/gtest.h>

#include "tests/dialogs/sbxm_section.h"

using dialogs_test::funding_bookmark;
using dialogs_test::Happened;
using dialogs_test::mark_bookmark;
using dialogs_test::Sbxm;
using dialogs_test::sbxm_edition;
using dialogs_test::state_bookmark;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

text::Text box(int n) { return u"Check_" + text::number(n); }

class SbxmTest : public dialogs_test::DialogTest {
 protected:
  SbxmTest() : DialogTest(dialogs_test::sbxm_section()) {}
  void show(std::vector<Action> actions) { DialogTest::show(u"ShowForm_SBXM", {}, std::move(actions)); }

  // What a good OK types and ticks: the names, the category `category`,
  // the first and the last source, the funds.
  static std::vector<Action> filled(int category = 4004) {
    return {Action::type(u"Text_4001", u" 中文项目名 "), Action::type(u"Text_4002", u" English name "),
            Action::set_tick(box(category), 1),          Action::set_tick(u"Check_4007", 1),
            Action::set_tick(box(sbxm_edition().last_box), 1),
            Action::type(sbxm_edition().funding, u"自筹经费\r\n二十万元")};
  }

  // The writes of a commit or a clear, framed by the sequence around them.
  Happened sequence(const std::vector<std::string>& writes) const {
    Happened h{"unprotected"};
    h.insert(h.end(), writes.begin(), writes.end());
    for (const char* step : {"saved", "goto ", "protected", "goto "})
      h.push_back(step == std::string("goto ") ? "goto " + sbxm_edition().way_point : step);
    return h;
  }

  // The section's label and bookmarks as the document holds them.
  std::vector<std::string> section_texts() const {
    std::vector<std::string> texts{text::to_utf8(doc->control_caption(u"SBXM_ZN"))};
    for (const std::string& name : dialogs_test::sbxm_bookmarks())
      texts.push_back(text::to_utf8(doc->bookmark_text(text::from_utf8(name))));
    return texts;
  }
};

}  // namespace

TEST_F(SbxmTest, ShowsEveryControlWithItsCaptionCaptionsLeftOfTheBoxes) {
  Sbxm form;
  EXPECT_EQ(form.caption(), u"申报项目信息");
  EXPECT_EQ(form.start_position(), ui::StartPosition::center_owner);
  EXPECT_EQ(form.default_button(), &form.Command1);
  const std::pair<const char16_t*, const char16_t*> labels[] = {
      {u"Label1", u"中文名称："}, {u"Label2", u"英文名称："}, {u"Label3", u"研究类别："},
      {u"Label4", u"项目来源："}, {u"Label5", u"研究经费来源及数额："}};
  for (auto [name, caption] : labels)
    EXPECT_EQ(static_cast<ui::Label*>(form.find(name))->caption(), caption) << text::to_utf8(name);
  std::vector<const char16_t*> boxes = {u"基础研究", u"应用基础", u" 技术开发"};
  boxes.insert(boxes.end(), sbxm_edition().sources.begin(), sbxm_edition().sources.end());
  for (int n = 4003; n <= sbxm_edition().last_box; ++n) {
    auto* tick = static_cast<ui::TickBox*>(form.find(box(n)));
    ASSERT_NE(tick, nullptr) << n;
    EXPECT_EQ(tick->caption(), boxes[n - 4003]);
    EXPECT_TRUE(tick->caption_left());
  }
  EXPECT_EQ(form.find(box(sbxm_edition().last_box + 1)), nullptr);
  EXPECT_TRUE(static_cast<ui::TextBox*>(form.find(sbxm_edition().funding))->multi_line());
  for (auto [name, caption] : {std::pair{u"Command1", u"确定"}, {u"Command2", u"清除"}, {u"Command3", u"关闭"}})
    EXPECT_EQ(static_cast<ui::Button*>(form.find(name))->caption(), caption);
  // Every control is in the layout, so Tab reaches it.
  EXPECT_EQ(form.layout().controls_in_order().size(), form.controls().size());
}

TEST_F(SbxmTest, LoadReadsTheNameEveryStateAndTheFundsNeverTheMarks) {
  struct Case {
    std::string state;
    bool ticked;
  };
  // Only the empty text and "0" are not ticked (GetBookMark trims the spaces).
  for (const Case& c : {Case{"1", true}, Case{"是", true}, Case{"00", true}, Case{"0", false}, Case{" 0 ", false},
                        Case{"", false}}) {
    SCOPED_TRACE(c.state);
    open({.captions = {{"SBXM_ZN", "[录入修改]某项目[录入修改]"}},
          .bookmarks = {{"S_4002", "A project"},
                        {"S_4007", c.state},
                        {"S_4008_1", "√"},  // a mark without its state
                        {funding_bookmark(), "自筹"}}});
    show({Action::look()});
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"Text_4001"), u"某项目");
    EXPECT_EQ(look.value_of(u"Text_4002"), u"A project");
    EXPECT_EQ(look.value_of(u"Check_4007"), c.ticked ? u"1" : u"0");
    EXPECT_EQ(look.value_of(u"Check_4008"), u"0");
    EXPECT_EQ(look.value_of(sbxm_edition().funding), u"自筹");
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto " + sbxm_edition().way_point}));
    document::Application::instance().close_all();
  }
}

TEST_F(SbxmTest, OnTheEmptyTemplateEverythingIsEmptyAndUnticked) {
  open_template();
  show({Action::look()});
  const Event look = kit.last_look();
  EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, u"申报项目信息");
  EXPECT_EQ(look.value_of(u"Text_4001"), u"");
  EXPECT_EQ(look.value_of(u"Text_4002"), u"");
  for (int n = 4003; n <= sbxm_edition().last_box; ++n) EXPECT_EQ(look.value_of(box(n)), u"0") << n;
  EXPECT_EQ(look.value_of(sbxm_edition().funding), u"");
}

TEST_F(SbxmTest, OkWritesTheNameTheStatesThenTheMarksThenTheFunds) {
  open({.bookmarks = {{"S_4005", "1"}, {"S_4005_1", "√"}}});
  std::vector<Action> ok = filled(4004);
  ok.push_back(Action::click(u"Command1"));
  show(ok);
  EXPECT_TRUE(kit.message_texts().empty());
  const int last = sbxm_edition().last_box;
  // The special edition's categories exclude each other: ticking 4004
  // unticked the stored 4005. The general edition keeps both.
  const bool keeps_4005 = !sbxm_edition().zelkar_grade;
  auto ticked = [&](int n) { return n == 4004 || n == 4007 || n == last || (n == 4005 && keeps_4005); };
  std::vector<std::string> writes{"caption SBXM_ZN=中文项目名", "bookmark S_4002=English name"};
  for (int n = 4003; n <= last; ++n) writes.push_back("bookmark " + state_bookmark(n) + (ticked(n) ? "=1" : "=0"));
  for (int n = 4003; n <= last; ++n) writes.push_back("bookmark " + mark_bookmark(n) + (ticked(n) ? "=√" : "="));
  // SetBookMark drops the carriage return of the typed line break.
  writes.push_back("bookmark " + funding_bookmark() + "=自筹经费\n二十万元");
  if (sbxm_edition().zelkar_grade) writes.push_back("bookmark S_4016=");
  EXPECT_EQ(happened, sequence(writes));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), text::from_utf8(sbxm_edition().way_point));
}

TEST_F(SbxmTest, EachCheckRefusesWithItsMessageAndFocusAndWritesNothing) {
  struct Case {
    const char* what;
    std::vector<Action> spoil;  // played after a good fill
    const char16_t* message;
    const char16_t* focus;
  };
  const Case cases[] = {
      {"blank name", {Action::type(u"Text_4001", u"   ")}, u"请填写中文名称！", u"Text_4001"},
      {"blank English name", {Action::type(u"Text_4002", u" ")}, u"请填写英文名称！", u"Text_4002"},
      {"no category", {Action::set_tick(u"Check_4004", 0)}, u"请选择研究类别！", u"Check_4003"},
      {"no source",
       {Action::set_tick(u"Check_4007", 0), Action::set_tick(box(sbxm_edition().last_box), 0)},
       u"请选择项目来源！",
       u"Check_4006"},
      {"blank funds", {Action::type(sbxm_edition().funding, u"  ")}, u"请填写研究经费来源及数额！",
       sbxm_edition().funding},
      // Everything missing: the first check speaks alone.
      {"all empty",
       {Action::type(u"Text_4001", u""), Action::type(u"Text_4002", u""), Action::set_tick(u"Check_4004", 0),
        Action::set_tick(u"Check_4007", 0), Action::set_tick(box(sbxm_edition().last_box), 0)},
       u"请填写中文名称！",
       u"Text_4001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({.captions = {{"SBXM_ZN", "旧名称"}}});
    std::vector<Action> actions = filled();
    actions.insert(actions.end(), c.spoil.begin(), c.spoil.end());
    actions.push_back(Action::click(u"Command1"));
    actions.push_back(Action::look());
    show(actions);
    ASSERT_EQ(kit.message_texts(), Texts{c.message});
    EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
    EXPECT_EQ(kit.events(Event::Kind::message)[0].buttons, u"ok");
    EXPECT_EQ(kit.focus_moves(), Texts{c.focus});
    // The dialog stays open with what was typed.
    text::Text typed_name;
    for (const Action& a : actions)
      if (a.kind == Action::Kind::type && a.control == u"Text_4001") typed_name = a.value;
    EXPECT_EQ(kit.last_look().value_of(u"Text_4001"), typed_name);
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto " + sbxm_edition().way_point}));
    EXPECT_EQ(read_file(), file_bytes_at_open);
    kit.clear_log();
    document::Application::instance().close_all();
  }
}

TEST_F(SbxmTest, ClearAnsweredNoChangesNothing) {
  open({.captions = {{"SBXM_ZN", "旧名称"}}, .bookmarks = {{"S_4003", "1"}}});
  show({Action::click(u"Command2"), Action::answer_no(), Action::look()});
  ASSERT_EQ(kit.message_texts(), Texts{u"确定要清除吗？"});
  EXPECT_EQ(kit.events(Event::Kind::message)[0].buttons, u"yes_no");
  EXPECT_EQ(kit.last_look().value_of(u"Text_4001"), u"旧名称");
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto " + sbxm_edition().way_point}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(SbxmTest, ClearEmptiesStatesMarksAndFundsInWritingOrderAndReopensUnticked) {
  std::map<std::string, std::string> stored{{"S_4002", "A project"}, {funding_bookmark(), "自筹"}};
  for (int n = 4003; n <= sbxm_edition().last_box; ++n) {
    stored[state_bookmark(n)] = "1";
    stored[mark_bookmark(n)] = "√";
  }
  open({.captions = {{"SBXM_ZN", "旧名称"}}, .bookmarks = stored});
  show({Action::type(u"Text_4001", u"不会写入"), Action::click(u"Command2"), Action::answer_yes()});
  std::vector<std::string> writes{"caption SBXM_ZN=[录入修改]"};
  // The states are emptied, not set to "0".
  for (const std::string& name : dialogs_test::sbxm_bookmarks()) writes.push_back("bookmark " + name + "=");
  EXPECT_EQ(happened, sequence(writes));

  show({Action::look()});
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"Text_4001"), u"");
  for (int n = 4003; n <= sbxm_edition().last_box; ++n) EXPECT_EQ(look.value_of(box(n)), u"0") << n;
}

TEST_F(SbxmTest, CloseAndTheCloseBoxWriteAndSaveNothingButProtectAtTheWayPoint) {
  const std::string wp = "goto " + sbxm_edition().way_point;
  open({.captions = {{"SBXM_ZN", "旧名称"}}});
  show({Action::type(u"Text_4001", u"改了"), Action::set_tick(u"Check_4003", 1), Action::click(u"Command3")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", wp, wp}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  show({Action::type(u"Text_4001", u"又改了"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", wp}));
  EXPECT_EQ(kit.events(Event::Kind::form_closed).back().how, u"close_box");
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(caption(u"SBXM_ZN"), "旧名称");
}

TEST_F(SbxmTest, LoadStopsAtItsFirstFailureAndTheErrorReachesTheOpener) {
  // S_4005 is missing: what comes before it was read, nothing after it.
  open({.captions = {{"SBXM_ZN", "某项目"}},
        .bookmarks = {{"S_4004", "1"}, {"S_4007", "1"}, {funding_bookmark(), "自筹"}},
        .leave_out = {"S_4005"}});
  Sbxm form;
  try {
    show_form(form, {});
    ADD_FAILURE() << "the load did not fail";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(e.description().find(u"S_4005"), text::Text::npos);
  }
  EXPECT_EQ(form.Text_4001.text(), u"某项目");
  EXPECT_TRUE(form.Check_4004.is_ticked());
  EXPECT_FALSE(form.Check_4007.is_ticked());
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto " + sbxm_edition().way_point}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  // The same through the member: the opener gets the error.
  EXPECT_THROW(show({}), automation::AutomationError);
}

TEST_F(SbxmTest, RoundTripOnTheTemplateLeavesTheSectionAsItWas) {
  open_template();
  std::vector<Action> fill = filled(4003);
  if (sbxm_edition().zelkar_grade) {
    fill.push_back(Action::set_tick(u"Check_4006", 1));
    fill.push_back(Action::select(u"Combo1", u"二等"));
    fill.push_back(Action::type(u"Text1", u"12"));
  }
  fill.push_back(Action::click(u"Command1"));
  show(fill);
  ASSERT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(caption(u"SBXM_ZN"), "中文项目名");
  if (sbxm_edition().zelkar_grade) {
    EXPECT_EQ(bookmark(u"S_4016"), "二等，第12批");
  }
  const std::vector<std::string> texts = section_texts();
  const std::string xml = document_xml();

  show({Action::click(u"Command1")});
  ASSERT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(section_texts(), texts);
  EXPECT_EQ(document_xml(), xml);

  // The saved file, opened on its own, holds the section.
  auto saved = document::Document::open(file);
  EXPECT_EQ(saved->control_caption(u"SBXM_ZN"), u"中文项目名");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_4003_1")), "√");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_4004")), "0");
}
