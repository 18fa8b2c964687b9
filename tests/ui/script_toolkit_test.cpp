// The scripted user: how it hands actions to forms, answers boxes, and what
// it records.

#include <gtest/gtest.h>

#include "platform/ui/script/script_toolkit.h"
#include "tests/ui/sample_form.h"

using ui::script::Action;
using ui::script::Event;
using ui::script::ScriptToolkit;

namespace {

// A form whose button opens a second sample form on top of it.
struct OuterForm : SampleForm {
  SampleForm inner;
  OuterForm() : SampleForm(u"Outer") {
    btnOK.on_click = [this] {
      ui::show_modal(inner);
      trace.push_back("inner gone");
    };
  }
};

}  // namespace

TEST(ScriptToolkit, ActionsForAnotherFormEndTheTurnOfTheFormOnTop) {
  ScriptToolkit kit({
      Action::click(u"btnOK").on(u"Outer"),       // opens the inner form
      Action::type(u"txtName", u"里"),            // no form named: the one on top
      Action::type(u"txtName", u"外").on(u"Outer"),  // ends the inner form's turn
      Action::click(u"btnClose").on(u"Outer"),
  });
  ui::ScopedToolkit use(kit);
  OuterForm outer;
  ui::show_modal(outer);
  EXPECT_EQ(outer.inner.txtName.text(), u"里");
  EXPECT_EQ(outer.inner.unload_reason(), ui::UnloadReason::close_box);
  EXPECT_EQ(outer.txtName.text(), u"外");
  EXPECT_EQ(outer.unload_reason(), ui::UnloadReason::code);
  EXPECT_EQ(kit.pending(), 0u);
  auto closed = kit.events(Event::Kind::form_closed);
  ASSERT_EQ(closed.size(), 2u);
  EXPECT_EQ(closed[0].form, u"Sample");
  EXPECT_EQ(closed[0].how, u"close_box");
  EXPECT_EQ(closed[0].text, u"script ended");
  EXPECT_EQ(closed[1].form, u"Outer");
  EXPECT_EQ(closed[1].text, u"");
}

TEST(ScriptToolkit, NestedFormTakesActionsFirstThenTheOneBelowGoesOn) {
  ScriptToolkit kit({
      Action::click(u"btnOK"),                    // outer opens inner
      Action::type(u"txtName", u"里"),            // inner
      Action::click(u"btnOK"),                    // inner OK unloads it
      Action::click(u"btnClose"),                 // outer again
  });
  ui::ScopedToolkit use(kit);
  OuterForm outer;
  ui::show_modal(outer);
  EXPECT_EQ(outer.inner.trace, (std::vector<std::string>{"load 0", "ok 里", "unload"}));
  EXPECT_EQ(outer.trace, (std::vector<std::string>{"load 0", "inner gone", "unload", "after unload"}));
  EXPECT_EQ(kit.events(Event::Kind::form_shown).size(), 2u);
}

TEST(ScriptToolkit, AnswersMessageBoxes) {
  ScriptToolkit kit({Action::answer_yes(), Action::answer_ok()});
  ui::ScopedToolkit use(kit);
  EXPECT_TRUE(ui::ask_yes_no(u"确定要清除吗？"));
  EXPECT_FALSE(ui::ask_yes_no(u"确定要清除吗？"));  // the waiting answer is OK: does not fit
  EXPECT_FALSE(ui::ask_yes_no(u"现在打印吗？"));     // nothing waiting: No
  ui::show_message(u"请填写名称！");                 // OK needs no answer
  auto boxes = kit.events(Event::Kind::message);
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[0].answer, u"yes");
  EXPECT_EQ(boxes[0].buttons, u"yes_no");
  EXPECT_EQ(boxes[0].title, u"提示");
  EXPECT_EQ(boxes[1].answer, u"no");
  EXPECT_FALSE(boxes[1].how.empty());
  EXPECT_EQ(boxes[2].how, u"default");
  EXPECT_EQ(boxes[3].answer, u"ok");
  EXPECT_EQ(boxes[3].buttons, u"ok");
}

TEST(ScriptToolkit, ActionsAUserCouldNotDoAreRecordedAndSkipped) {
  ScriptToolkit kit({
      Action::type(u"txtMissing", u"x"),
      Action::select(u"Combo1", u"1999"),
      Action::type(u"Combo1", u"2001"),
      Action::answer_yes(),
      Action::type(u"txtName", u"禁用"),
  });
  ui::ScopedToolkit use(kit);
  SampleForm form;
  form.txtName.set_enabled(false);
  ui::show_modal(form);
  EXPECT_EQ(kit.events(Event::Kind::script_error).size(), 5u);
  EXPECT_EQ(form.txtName.text(), u"");
  EXPECT_EQ(form.Combo1.text(), u"2001");
}

TEST(ScriptToolkit, SelectTickAndFolder) {
  ScriptToolkit kit({
      Action::select(u"Combo1", u"2002"),
      Action::set_tick(u"Check_1", 1),
      Action::set_tick(u"Check_1", 1),  // already ticked: no click
      Action::set_tick(u"Check_1", 0),
      Action::look(),
  });
  ui::ScopedToolkit use(kit);
  SampleForm form;
  form.btnOK.set_enabled(false);
  ui::show_modal(form);
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"Combo1"), text::Text(u"2002"));
  EXPECT_EQ(look.value_of(u"Check_1"), text::Text(u"0"));
  EXPECT_EQ(look.value_of(u"lblName"), text::Text(u"名称："));
  EXPECT_EQ(look.value_of(u"btnOK"), text::Text(u"[disabled] 确定"));
  EXPECT_EQ(ui::script::to_json(look)["values"]["Combo1"], "2002");
  EXPECT_EQ(form.Combo1.text(), u"2002");
  EXPECT_EQ(form.trace, (std::vector<std::string>{"load 0", "tick 1", "tick 0", "unload"}));

  kit.add(Action::choose_folder(u"/tmp/申请"));
  EXPECT_EQ(kit.browse_folder(nullptr, u"请选择源文件夹路径：", u""), text::Text(u"/tmp/申请"));
  EXPECT_EQ(kit.browse_folder(nullptr, u"请选择源文件夹路径：", u""), std::nullopt);
}

TEST(ScriptToolkit, ActionsAndLogAsJson) {
  const char* script = R"([
    {"do":"type","control":"txtName","text":"丁"},
    {"do":"select","control":"Combo1","index":1},
    {"do":"tick","control":"Check_1","value":1},
    {"do":"click","control":"btnOK","form":"Sample"},
    {"do":"answer","answer":"no"},
    {"do":"dbl_click","control":"ListBox1","item":"12 : X"},
    {"do":"choose_folder"},
    {"do":"look"},
    {"do":"close"}
  ])";
  std::vector<Action> actions;
  for (const auto& j : nlohmann::json::parse(script)) {
    Action a = ui::script::action_from_json(j);
    EXPECT_EQ(ui::script::to_json(a), j);  // the JSON form round-trips
    actions.push_back(a);
  }
  EXPECT_EQ(actions[1].index, 1);

  for (const char* bad : {R"({"do":"type","control":"x"})", R"({"do":"jump"})",
                          R"({"do":"tick","control":"c","value":5})", R"({"do":"answer","answer":"maybe"})",
                          R"([1])"}) {
    EXPECT_THROW(ui::script::action_from_json(nlohmann::json::parse(bad)), automation::AutomationError) << bad;
  }

  ScriptToolkit kit({actions[0], actions[3]});
  ui::ScopedToolkit use(kit);
  SampleForm form;
  ui::show_modal(form);
  const nlohmann::json log = kit.log_json();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log.front(), (nlohmann::json{{"event", "form_shown"}, {"form", "Sample"}, {"caption", "示例"}}));
  EXPECT_EQ(log.back(), (nlohmann::json{{"event", "form_closed"}, {"form", "Sample"}, {"how", "code"}}));
}
