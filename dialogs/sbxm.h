#pragma once
// SBXM, "申报项目信息": the project section of both editions' forms. The
// Chinese name goes to the label SBXM_ZN (the section's entry area), the
// English name to S_4002, each tick box's state ("1" ticked, "0" not) to
// S_<n> and its visible mark ("√" or nothing) to S_<n>_1, the sources and
// amounts of the research funds to the bookmark numbered after the last
// tick box. Load stops at its first failing step.
//
// This class holds what both editions' dialogs share: the names, the three
// research categories, the buttons, the field table built over the
// edition's tick boxes and the checks both make. Each edition's SBXM
// (editions/<edition>/sbxm.h) adds the project sources of its own, its
// funding box and its own checks; the special edition also the Zelkar
// grant's grade and batch.

#include <vector>

#include "dialogs/section_dialog.h"

namespace dialogs {

class SbxmDialog : public SectionDialog {
 public:
  ui::Label& Label1 = add<ui::Label>(u"Label1", u"中文名称：");
  ui::TextBox& Text_4001 = add<ui::TextBox>(u"Text_4001");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"英文名称：");
  ui::TextBox& Text_4002 = add<ui::TextBox>(u"Text_4002");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"研究类别：");
  ui::TickBox& Check_4003 = tick_box(u"Check_4003", u"基础研究");
  ui::TickBox& Check_4004 = tick_box(u"Check_4004", u"应用基础");
  ui::TickBox& Check_4005 = tick_box(u"Check_4005", u" 技术开发");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"项目来源：");
  // The project's sources both editions list under the same numbers; each
  // edition adds Check_4006, Check_4013 and, in the special edition,
  // Check_4014 with its own captions.
  ui::TickBox& Check_4007 = tick_box(u"Check_4007", u"国家自然科学基金项目");
  ui::TickBox& Check_4008 = tick_box(u"Check_4008", u"863高技术研究项目");
  ui::TickBox& Check_4009 = tick_box(u"Check_4009", u"973计划项目");
  ui::TickBox& Check_4010 = tick_box(u"Check_4010", u"国家社科基金项目");
  ui::TickBox& Check_4011 = tick_box(u"Check_4011", u"其它国家级重点项目");
  ui::TickBox& Check_4012 = tick_box(u"Check_4012", u"省市或部门重大项目");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"研究经费来源及数额：");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"确定");
  ui::Button& Command2 = add<ui::Button>(u"Command2", u"清除");
  ui::Button& Command3 = add<ui::Button>(u"Command3", u"关闭");

 protected:
  SbxmDialog();

  // A tick box showing its caption to the left of the box, as every tick
  // box of this dialog does.
  ui::TickBox& tick_box(const char16_t* name, const char16_t* caption);

  // Called once the edition's controls exist. `sources`: the project's
  // sources, Check_4006 onwards in number order; `funding`: the box of the
  // research funds. The fields, in writing order: SBXM_ZN, S_4002, the
  // states S_4003 onwards, the marks S_4003_1 onwards, the funding text,
  // then `more`.
  void describe_project(std::vector<ui::TickBox*> sources, ui::TextBox& funding, std::vector<Field> more = {});

  // The edition's checks after the five both editions make.
  virtual bool edition_checks_pass() { return true; }

 private:
  void Command1_Click();
  bool project_checks_pass();

  std::vector<ui::TickBox*> sources_;
  ui::TextBox* funding_ = nullptr;
};

}  // namespace dialogs
