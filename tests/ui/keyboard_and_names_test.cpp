// What Enter presses and what a screen reader calls each control, worked
// out by the model for every renderer.

#include <gtest/gtest.h>

#include "platform/ui/accessible_names.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/ui/sample_form.h"

namespace {

// The shapes dialogs use: a caption with a year and a month list each
// followed by its unit, a period (year 至 year month), a row of tick boxes, a label above a multi-line box,
// a search row, a list nobody labels, buttons.
class ShapesForm : public ui::Form {
 public:
  ShapesForm() : ui::Form(u"Shapes", u"民族") {
    layout()
        .row(&Label1, {&Combo1, &Label2, &Combo2, &Label3})
        .row(&Label7, {&Combo3, &Label8, &Label9, &Combo4, &Label10, &Combo5, &Label11})
        .row(&Label4, {&Check_1, &Check_2})
        .row(nullptr, {&Label5})
        .row(nullptr, {&txtNote})
        .row(&Label6, {&TextBox1, &btnSearch})
        .row(nullptr, {&ListBox1})
        .buttons({&btnOK, &btnClose});
    txtNote.set_multi_line(4);
    set_default_button(btnOK);
    set_enter_button(TextBox1, btnSearch);
    btnOK.on_click = [this] { pressed.push_back("ok"); };
    btnClose.on_click = [this] { pressed.push_back("close"); };
    btnSearch.on_click = [this] { pressed.push_back("search"); };
  }

  std::vector<std::string> pressed;
  ui::Label& Label1 = add<ui::Label>(u"Label1", u"时    间：");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"年");
  ui::ComboBox& Combo2 = add<ui::ComboBox>(u"Combo2");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"月");
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"起止时间：");
  ui::ComboBox& Combo3 = add<ui::ComboBox>(u"Combo3");
  ui::Label& Label8 = add<ui::Label>(u"Label8", u"年");
  ui::Label& Label9 = add<ui::Label>(u"Label9", u"至");
  ui::ComboBox& Combo4 = add<ui::ComboBox>(u"Combo4");
  ui::Label& Label10 = add<ui::Label>(u"Label10", u"年");
  ui::ComboBox& Combo5 = add<ui::ComboBox>(u"Combo5");
  ui::Label& Label11 = add<ui::Label>(u"Label11", u"月");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"是否在职：");
  ui::TickBox& Check_1 = add<ui::TickBox>(u"Check_1", u"是");
  ui::TickBox& Check_2 = add<ui::TickBox>(u"Check_2", u"否");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"本人承担的研究内容：");
  ui::TextBox& txtNote = add<ui::TextBox>(u"txtNote");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"关键字：");
  ui::TextBox& TextBox1 = add<ui::TextBox>(u"TextBox1");
  ui::Button& btnSearch = add<ui::Button>(u"btnSearch", u"搜索");
  ui::ListBox& ListBox1 = add<ui::ListBox>(u"ListBox1");
  ui::Button& btnOK = add<ui::Button>(u"btnOK", u"确定");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");
};

}  // namespace

TEST(Keyboard, EnterPressesTheDefaultButtonTheFocusedButtonOrTheControlsOwn) {
  ShapesForm form;
  form.load();
  struct Case {
    ui::Control* focus;
    const char* pressed;  // nullptr: Enter is the control's own
  };
  const Case cases[] = {
      {nullptr, "ok"},           {&form.Combo1, "ok"},     {&form.Check_1, "ok"},
      {&form.ListBox1, "ok"},    {&form.btnClose, "close"}, {&form.TextBox1, "search"},
      {&form.txtNote, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.focus ? text::to_utf8(c.focus->name()) : "no focus");
    form.pressed.clear();
    form.note_user_focus(c.focus);
    EXPECT_EQ(form.press_enter(), c.pressed != nullptr);
    EXPECT_EQ(form.pressed, c.pressed ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
  }
  // A disabled default button is not pressed, and Enter still goes nowhere else.
  form.btnOK.set_enabled(false);
  form.pressed.clear();
  form.note_user_focus(&form.Combo1);
  EXPECT_TRUE(form.press_enter());
  EXPECT_TRUE(form.pressed.empty());
  form.unload();
}

TEST(Keyboard, SampleDialogEnterRunsItsOkHandler) {
  ui::script::ScriptToolkit kit;
  ui::ScopedToolkit use(kit);
  SampleForm form;
  form.load();
  form.note_user_focus(&form.txtName);
  form.txtName.type_text(u"张三");
  EXPECT_EQ(form.enter_target(), &form.btnOK);
  form.press_enter();
  EXPECT_EQ(form.trace.back(), "unload");
  EXPECT_EQ(form.trace[1], "ok 张三");
}

TEST(AccessibleNames, LabelsNameTheirControlsButtonsAndBoxesTheirCaptions) {
  ShapesForm form;
  const std::pair<ui::Control*, const char16_t*> expected[] = {
      {&form.Combo1, u"时间 年"},  {&form.Combo2, u"时间 月"},      {&form.Combo3, u"起止时间 年"},
      {&form.Combo4, u"至 年"},          {&form.Combo5, u"至 月"},           {&form.Check_1, u"是否在职 是"},
      {&form.Check_2, u"是否在职 否"}, {&form.txtNote, u"本人承担的研究内容"}, {&form.TextBox1, u"关键字"},
      {&form.btnSearch, u"搜索"},  {&form.ListBox1, u"民族"},      {&form.btnOK, u"确定"},
      {&form.Label1, u"时间"},
  };
  for (auto [control, name] : expected)
    EXPECT_EQ(ui::accessible_name(form, *control), name) << text::to_utf8(control->name());
  const std::pair<ui::Label*, ui::Control*> buddies[] = {
      {&form.Label1, &form.Combo1}, {&form.Label2, &form.Combo1}, {&form.Label3, &form.Combo2},
      {&form.Label8, &form.Combo3}, {&form.Label9, &form.Combo4}, {&form.Label11, &form.Combo5},
      {&form.Label4, &form.Check_1}, {&form.Label5, &form.txtNote}, {&form.Label6, &form.TextBox1}};
  for (auto [label, control] : buddies)
    EXPECT_EQ(ui::buddy_of(form, *label), control) << text::to_utf8(label->name());
}

TEST(AccessibleNames, CaptionsAreReadWithoutColonsAndSpreadingSpaces) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"时    间：", u"时间"}, {u"E-mail:", u"E-mail"}, {u" 等　级： ", u"等级"},
      {u"Post code", u"Post code"}, {u"关键字", u"关键字"}, {u"", u""}};
  for (auto [caption, spoken] : cases) EXPECT_EQ(ui::spoken_caption(caption), spoken) << text::to_utf8(caption);
}

// Two fields in one row, a picker button beside a field, a period of four
// lists: each control is heard by its own caption.
TEST(AccessibleNames, SecondCaptionsInARowPrefixesAndSymbolButtons) {
  class TwoInARow : public ui::Form {
   public:
    TwoInARow() : ui::Form(u"TwoInARow", u"申请者信息") {
      layout()
          .row(&Label1, {&txtName, &Label2, &txtID})
          .row(&Label3, {&txtUnit, &btnPick})
          .row(&Label4, {&Combo1, &Label5, &Combo2, &Label6, &Label7, &Combo3, &Label8, &Combo4, &Label9})
          .row(&Label10, {&Label11, &Combo5, &Label12, &Combo6, &Label13})
          .buttons({&btnOK});
    }
    ui::Label& Label1 = add<ui::Label>(u"Label1", u"申请者：");
    ui::TextBox& txtName = add<ui::TextBox>(u"txtName");
    ui::Label& Label2 = add<ui::Label>(u"Label2", u"博士后全国统一编号：");
    ui::TextBox& txtID = add<ui::TextBox>(u"txtID");
    ui::Label& Label3 = add<ui::Label>(u"Label3", u"设站单位：");
    ui::TextBox& txtUnit = add<ui::TextBox>(u"txtUnit");
    ui::Button& btnPick = add<ui::Button>(u"btnPick", u"↑");
    ui::Label& Label4 = add<ui::Label>(u"Label4", u"起止时间：");
    ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
    ui::Label& Label5 = add<ui::Label>(u"Label5", u"年");
    ui::ComboBox& Combo2 = add<ui::ComboBox>(u"Combo2");
    ui::Label& Label6 = add<ui::Label>(u"Label6", u"月");
    ui::Label& Label7 = add<ui::Label>(u"Label7", u"至");
    ui::ComboBox& Combo3 = add<ui::ComboBox>(u"Combo3");
    ui::Label& Label8 = add<ui::Label>(u"Label8", u"年");
    ui::ComboBox& Combo4 = add<ui::ComboBox>(u"Combo4");
    ui::Label& Label9 = add<ui::Label>(u"Label9", u"月");
    ui::Label& Label10 = add<ui::Label>(u"Label10", u"进站时间");
    ui::Label& Label11 = add<ui::Label>(u"Label11", u"：");
    ui::ComboBox& Combo5 = add<ui::ComboBox>(u"Combo5");
    ui::Label& Label12 = add<ui::Label>(u"Label12", u"年");
    ui::ComboBox& Combo6 = add<ui::ComboBox>(u"Combo6");
    ui::Label& Label13 = add<ui::Label>(u"Label13", u"月");
    ui::Button& btnOK = add<ui::Button>(u"btnOK", u"确定");
  } form;
  const std::pair<ui::Control*, const char16_t*> expected[] = {
      {&form.txtName, u"申请者"},   {&form.txtID, u"博士后全国统一编号"}, {&form.txtUnit, u"设站单位"},
      {&form.btnPick, u"设站单位 ↑"}, {&form.Combo1, u"起止时间 年"},    {&form.Combo2, u"起止时间 月"},
      {&form.Combo3, u"至 年"},     {&form.Combo4, u"至 月"},             {&form.btnOK, u"确定"},
      // a colon of its own after the caption names nothing
      {&form.Combo5, u"进站时间 年"}, {&form.Combo6, u"进站时间 月"}};
  for (auto [control, name] : expected)
    EXPECT_EQ(ui::accessible_name(form, *control), name) << text::to_utf8(control->name());
  EXPECT_EQ(ui::buddy_of(form, form.Label2), &form.txtID);
  EXPECT_EQ(ui::buddy_of(form, form.Label7), &form.Combo3);
  EXPECT_EQ(ui::buddy_of(form, form.Label9), &form.Combo4);
  EXPECT_EQ(ui::buddy_of(form, form.Label11), nullptr);
}

namespace {

// A table of boxes under column headings beside row captions, a row of tick
// boxes that goes on in a row below, and a grid of tick boxes in a frame.
class GridForm : public ui::Form {
 public:
  GridForm() : ui::Form(u"Grid", u"学位情况") {
    layout()
        .headings({&Heading1, &Heading2})
        .grid_row(&Row1, {&txtXS_NY, &txtXS_DS})
        .grid_row(&Row2, {&txtSS_NY, &txtSS_DS})
        .row(&Sources, {&Check_1, &Check_2})
        .continued({&Check_3})
        .row(nullptr, {&Frame1})
        .buttons({&btnOK});
    Frame1.layout().headings({&Heading3}).grid_row(&Row3, {&Check_4, &Check_5});
  }
  ui::Label& Heading1 = add<ui::Label>(u"Heading1", u"获得年月");
  ui::Label& Heading2 = add<ui::Label>(u"Heading2", u"导   师");
  ui::Label& Row1 = add<ui::Label>(u"Row1", u"学士");
  ui::TextBox& txtXS_NY = add<ui::TextBox>(u"txtXS_NY");
  ui::TextBox& txtXS_DS = add<ui::TextBox>(u"txtXS_DS");
  ui::Label& Row2 = add<ui::Label>(u"Row2", u"硕士：");
  ui::TextBox& txtSS_NY = add<ui::TextBox>(u"txtSS_NY");
  ui::TextBox& txtSS_DS = add<ui::TextBox>(u"txtSS_DS");
  ui::Label& Sources = add<ui::Label>(u"Sources", u"项目来源：");
  ui::TickBox& Check_1 = add<ui::TickBox>(u"Check_1", u"自选项目");
  ui::TickBox& Check_2 = add<ui::TickBox>(u"Check_2", u"其它项目");
  ui::TickBox& Check_3 = add<ui::TickBox>(u"Check_3", u"973计划项目");
  ui::Frame& Frame1 = add<ui::Frame>(u"Frame1", u"期限");
  ui::Label& Heading3 = add<ui::Label>(u"Heading3", u"续期");
  ui::Label& Row3 = add<ui::Label>(u"Row3", u"第一年");
  ui::TickBox& Check_4 = add<ui::TickBox>(u"Check_4", u"是");
  ui::TickBox& Check_5 = add<ui::TickBox>(u"Check_5", u"否");
  ui::Button& btnOK = add<ui::Button>(u"btnOK", u"确定");
};

}  // namespace

TEST(AccessibleNames, AGridNamesEachCellByItsRowAndColumnAContinuedRowByTheRowAbove) {
  GridForm form;
  const std::pair<ui::Control*, const char16_t*> expected[] = {
      {&form.txtXS_NY, u"学士 获得年月"}, {&form.txtXS_DS, u"学士 导师"}, {&form.txtSS_NY, u"硕士 获得年月"},
      {&form.txtSS_DS, u"硕士 导师"},     {&form.Check_1, u"项目来源 自选项目"},
      {&form.Check_3, u"项目来源 973计划项目"},
      {&form.Check_4, u"第一年 续期 是"},
      {&form.Check_5, u"第一年 否"},  // no heading over the frame's second column  {&form.Heading1, u"获得年月"}, {&form.btnOK, u"确定"},
  };
  for (auto [control, name] : expected)
    EXPECT_EQ(ui::accessible_name(form, *control), name) << text::to_utf8(control->name());
  EXPECT_EQ(form.layout().grid_columns(), 2u);
  EXPECT_FALSE(form.layout().grid_cell(form.Check_1).has_value());
  EXPECT_EQ(form.layout().row_caption(form.Check_3), &form.Sources);
}
