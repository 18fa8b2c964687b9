// Control behaviour the dialogs build on: receiving controls through their
// default member, lists that accept only their items, tick box Click.

#include <gtest/gtest.h>

#include "platform/ui/form.h"

namespace {
struct Holder : ui::Form {
  Holder() : ui::Form(u"Holder", u"") {}
  using ui::Form::add;
};
}  // namespace

TEST(Controls, LabelAndTextBoxAreReceivingControls) {
  Holder f;
  ui::Label& label = f.add<ui::Label>(u"deptid");
  ui::TextBox& box = f.add<ui::TextBox>(u"txtSZDW");
  automation::Object& as_label = label;
  automation::Object& as_box = box;
  as_label.set_default_text(u"1001");
  as_box.set_default_text(u"某大学");
  EXPECT_EQ(label.caption(), u"1001");
  EXPECT_EQ(box.text(), u"某大学");
  EXPECT_EQ(as_label.get(u"caption").to_text(), u"1001");  // late-bound names ignore case
  EXPECT_EQ(as_box.default_text(), u"某大学");
  as_box.put(u"Enabled", automation::Variant(false));
  EXPECT_FALSE(box.enabled());
}

TEST(Controls, ComboAcceptsOnlyItsItems) {
  Holder f;
  ui::ComboBox& combo = f.add<ui::ComboBox>(u"Combo1");
  for (const char16_t* m : {u"01", u"02", u"03"}) combo.add_item(m);
  EXPECT_EQ(combo.text(), u"");  // nothing selected yet
  combo.set_list_index(0);
  EXPECT_TRUE(combo.select_text(u"03"));
  EXPECT_EQ(combo.list_index(), 2);
  EXPECT_FALSE(combo.select_text(u"3"));  // not an item: the selection stays
  EXPECT_EQ(combo.text(), u"03");
  try {
    combo.set_text(u"13");
    FAIL();
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), 383);
  }
  EXPECT_THROW(combo.set_list_index(3), automation::AutomationError);
  EXPECT_EQ(static_cast<automation::Object&>(combo).default_text(), u"03");
}

TEST(Controls, TickBoxClickRunsOnEveryChangeOfValue) {
  Holder f;
  ui::TickBox& box = f.add<ui::TickBox>(u"Check_4006");
  std::vector<int> seen;
  box.on_click = [&] { seen.push_back(box.value()); };
  box.set_value(1);     // by code
  box.set_value(1);     // no change, no Click
  box.user_click();     // 1 -> 0
  box.set_value(2);     // greyed
  box.user_click();     // greyed -> ticked
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 1}));
  EXPECT_THROW(box.set_value(3), automation::AutomationError);
  box.set_enabled(false);
  box.user_click();  // a disabled box ignores the user
  EXPECT_EQ(seen.size(), 4u);
}

TEST(Controls, TypingStopsAtMaximumLengthButCodeDoesNot) {
  Holder f;
  ui::TextBox& box = f.add<ui::TextBox>(u"txtID");
  box.set_max_length(5);
  box.type_text(u"1234567");
  EXPECT_EQ(box.text(), u"12345");
  box.set_text(u"1234567");
  EXPECT_EQ(box.text(), u"1234567");
}

TEST(Controls, FocusOnlyForEnabledVisibleFocusableControls) {
  Holder f;
  ui::TextBox& box = f.add<ui::TextBox>(u"txtMZ");
  ui::Label& label = f.add<ui::Label>(u"txtMZ_ID");
  box.set_enabled(false);
  EXPECT_THROW(box.set_focus(), automation::AutomationError);
  EXPECT_THROW(label.set_focus(), automation::AutomationError);
  box.set_enabled(true);
  box.set_focus();
  EXPECT_EQ(f.focus(), &box);
}

TEST(Layout, TabOrderFollowsTheRowsIntoFrames) {
  Holder f;
  auto& a = f.add<ui::Label>(u"Label1");
  auto& b = f.add<ui::TextBox>(u"Text1");
  auto& frame = f.add<ui::Frame>(u"Frame1");
  auto& c = f.add<ui::Button>(u"Command3");
  auto& d = f.add<ui::Button>(u"Command1");
  frame.layout().row(&a, {&b, &c});
  f.layout().row(nullptr, {&frame}).buttons({&d});
  std::vector<ui::Control*> order = f.layout().controls_in_order();
  EXPECT_EQ(order, (std::vector<ui::Control*>{&frame, &a, &b, &c, &d}));
}
