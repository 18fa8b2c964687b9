// Control behaviour the dialogs build on: receiving controls through their
// default member, the members a late-bound caller reaches, lists that
// accept only their items, tick box Click.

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

// What a caller reaches by name arrives at the control, with the published
// types and the control's own errors.
TEST(Controls, LateBoundMembersReachTheControl) {
  using automation::Variant;
  Holder f;
  ui::ListBox& list = f.add<ui::ListBox>(u"ListBox1");
  ui::TickBox& tick = f.add<ui::TickBox>(u"Check1");
  ui::TextBox& box = f.add<ui::TextBox>(u"Text1");
  ui::Button& button = f.add<ui::Button>(u"Command1", u"确定");
  automation::Object& as_list = list;
  automation::Object& as_tick = tick;
  automation::Object& as_box = box;
  automation::Object& as_button = button;
  auto error_of = [](auto&& call) {
    try {
      call();
    } catch (const automation::AutomationError& e) {
      return e.number();
    }
    return 0;
  };

  as_list.call(u"AddItem", {Variant(std::int16_t(10))});
  as_list.call(u"AddItem", {Variant(u"北京大学")});
  EXPECT_EQ(as_list.get(u"ListCount"), Variant(std::int32_t(2)));
  as_list.put(u"ListIndex", Variant(u"1"));
  EXPECT_EQ(list.text(), u"北京大学");
  EXPECT_EQ(as_list.get(u"ListIndex"), Variant(std::int32_t(1)));
  std::vector<Variant> first{Variant(std::int32_t(0))};
  EXPECT_EQ(as_list.invoke(u"List", automation::invoke_method, first), Variant(u"10"));  // List(0), called
  EXPECT_EQ(as_list.call(u"List", {Variant(std::int32_t(2))}), Variant(u""));  // no such row
  EXPECT_EQ(error_of([&] { as_list.put(u"ListIndex", Variant(std::int32_t(2))); }), 380);
  as_list.call(u"Clear");
  EXPECT_TRUE(list.items().empty());
  EXPECT_EQ(error_of([&] { as_list.put(u"ListCount", Variant(std::int32_t(1))); }), automation::error::member_not_found);

  EXPECT_EQ(error_of([&] { as_tick.put(u"Value", Variant(true)); }), 380);  // True is -1
  as_tick.put(u"Value", Variant(u"2"));
  EXPECT_EQ(as_tick.default_text(), u"2");
  EXPECT_EQ(as_tick.get(u"Value"), Variant(std::int16_t(2)));
  as_tick.put(u"Caption", Variant(u"是"));
  EXPECT_EQ(tick.caption(), u"是");

  as_box.put(u"MaxLength", Variant(std::int16_t(4)));
  EXPECT_EQ(box.max_length(), 4);
  EXPECT_EQ(as_box.get(u"MaxLength"), Variant(std::int32_t(4)));
  EXPECT_EQ(error_of([&] { as_box.put(u"MaxLength", Variant(std::int32_t(-1))); }), 380);
  as_box.put(u"Visible", Variant(false));
  EXPECT_FALSE(box.visible());
  EXPECT_EQ(error_of([&] { as_box.call(u"SetFocus"); }), automation::error::bad_argument);
  EXPECT_EQ(as_box.get(u"Name"), Variant(u"Text1"));

  EXPECT_EQ(as_button.get(u"Caption"), Variant(u"确定"));
  EXPECT_EQ(error_of([&] { as_button.default_text(); }), automation::error::member_not_found);  // no default member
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
