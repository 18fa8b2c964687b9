// The form lifecycle as dialogs rely on it, played by the scripted user.

#include <gtest/gtest.h>

#include "platform/ui/form_slot.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/ui/sample_form.h"

using ui::script::Action;
using ui::script::Event;
using ui::script::ScriptToolkit;
using Trace = std::vector<std::string>;

TEST(Form, PropertiesSetBeforeShowAreSeenByLoadAndUnloadEndsTheModalShow) {
  ScriptToolkit kit({Action::type(u"txtName", u"甲"), Action::click(u"btnOK")});
  ui::ScopedToolkit use(kit);
  SampleForm form;
  form.Num = 3124;
  EXPECT_EQ(form.state(), ui::FormState::created);  // setting a property does not load
  ui::show_modal(form);
  EXPECT_EQ(form.trace, (Trace{"load 3124", "ok 甲", "unload"}));
  EXPECT_EQ(form.state(), ui::FormState::unloaded);
  EXPECT_EQ(form.unload_reason(), ui::UnloadReason::code);
  EXPECT_EQ(kit.pending(), 0u);
}

TEST(Form, HandlerGoesOnAfterUnloadAndUnloadRunsOnce) {
  ScriptToolkit kit({Action::click(u"btnClose"), Action::click(u"btnOK")});
  ui::ScopedToolkit use(kit);
  SampleForm form;
  ui::show_modal(form);
  EXPECT_EQ(form.trace, (Trace{"load 0", "unload", "after unload"}));
  EXPECT_EQ(kit.pending(), 1u);  // the form was gone before the second click
}

TEST(Form, CloseBoxRunsTheUnloadEvent) {
  ScriptToolkit kit({Action::close()});
  ui::ScopedToolkit use(kit);
  SampleForm form;
  ui::show_modal(form);
  EXPECT_EQ(form.trace, (Trace{"load 0", "unload"}));
  EXPECT_EQ(form.unload_reason(), ui::UnloadReason::close_box);
}

TEST(Form, LoadThatUnloadsIsNeverShown) {
  ScriptToolkit kit;
  ui::ScopedToolkit use(kit);
  SampleForm form;
  form.unload_in_load = true;
  ui::show_modal(form);
  EXPECT_EQ(form.trace, (Trace{"load 0", "unload"}));
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
}

TEST(Form, ErrorEscapingLoadUnloadsTheFormAndReachesTheCaller) {
  ScriptToolkit kit;
  ui::ScopedToolkit use(kit);
  SampleForm form;
  form.fail_load = true;
  try {
    ui::show_modal(form);
    FAIL() << "expected the Load error";
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), 5941);
  }
  EXPECT_EQ(form.trace, (Trace{"load 0", "unload"}));
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
}

TEST(Form, UntrappedHandlerErrorIsShownAndTheFormStaysOpen) {
  ScriptToolkit kit({Action::click(u"btnOK"), Action::click(u"btnClose")});
  ui::ScopedToolkit use(kit);
  SampleForm form;
  form.btnOK.on_click = [] { automation::raise(5941, "书签 S_1 不存在"); };
  ui::show_modal(form);
  ASSERT_EQ(kit.message_texts(), (std::vector<text::Text>{u"书签 S_1 不存在"}));
  EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
  EXPECT_EQ(form.trace.back(), "after unload");
}

TEST(Form, FailedCheckShowsMessageAndMovesFocusWithoutClosing) {
  ScriptToolkit kit({Action::click(u"btnOK"), Action::type(u"txtName", u"乙"), Action::click(u"btnOK")});
  ui::ScopedToolkit use(kit);
  SampleForm form;
  ui::show_modal(form);
  EXPECT_EQ(kit.message_texts(), (std::vector<text::Text>{u"请填写名称！"}));
  EXPECT_EQ(kit.focus_moves(), (std::vector<text::Text>{u"txtName"}));
  EXPECT_EQ(form.trace, (Trace{"load 0", "ok 乙", "unload"}));
}

TEST(Form, ShowingAFormThatIsShownIsAnError) {
  ScriptToolkit kit;
  ui::ScopedToolkit use(kit);
  SampleForm form;
  int error = 0;
  form.btnOK.on_click = [&] {
    try {
      ui::show_modal(form);
    } catch (const automation::AutomationError& e) {
      error = e.number();
    }
  };
  kit.add(Action::click(u"btnOK"));
  ui::show_modal(form);
  EXPECT_EQ(error, 400);
}

TEST(Form, ShowWithoutToolkitIsAClearErrorAndLoadsNothing) {
  ASSERT_EQ(ui::current_toolkit(), nullptr);
  SampleForm form;
  EXPECT_THROW(ui::show_modal(form), automation::AutomationError);
  EXPECT_EQ(form.state(), ui::FormState::created);
}

namespace {
int constructed = 0;
struct CountedForm : SampleForm {
  CountedForm() { ++constructed; }
};
}  // namespace

TEST(FormSlot, OneInstanceUntilItUnloadsThenAFreshOne) {
  ScriptToolkit kit;
  ui::ScopedToolkit use(kit);
  ui::FormSlot<CountedForm> slot;
  constructed = 0;
  slot.get().Num = 7;
  EXPECT_EQ(slot.get().Num, 7);  // touched twice, still the same instance
  EXPECT_EQ(constructed, 1);

  kit.add(Action::type(u"txtName", u"丙"));  // then the script ends: close box
  slot.show_modal();
  EXPECT_FALSE(slot.exists());
  EXPECT_EQ(slot.get().Num, 0);
  EXPECT_EQ(slot.get().txtName.text(), u"");
  EXPECT_EQ(constructed, 2);
}

TEST(FormSlot, ControlsHeldElsewhereOutliveTheirForm) {
  automation::Ref<ui::TextBox> kept;
  {
    SampleForm form;
    kept = automation::Ref<ui::TextBox>(&form.txtName);
  }
  kept->set_default_text(u"仍然可写");
  EXPECT_EQ(kept->text(), u"仍然可写");
  EXPECT_EQ(kept->form(), nullptr);
}
