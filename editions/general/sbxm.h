#pragma once
// The general edition's SBXM: eleven tick boxes (4003 to 4013) that take
// any combination, the funds in S_4014; no grant grade.

#include "dialogs/sbxm.h"

namespace general {

class SBXM : public dialogs::SbxmDialog {
 public:
  SBXM();

  ui::TickBox& Check_4006 = tick_box(u"Check_4006", u"自选项目");
  ui::TickBox& Check_4007 = tick_box(u"Check_4007", u"国家自然科学基金项目");
  ui::TickBox& Check_4008 = tick_box(u"Check_4008", u"863高技术研究项目");
  ui::TickBox& Check_4009 = tick_box(u"Check_4009", u"973计划项目");
  ui::TickBox& Check_4010 = tick_box(u"Check_4010", u"国家社科基金项目");
  ui::TickBox& Check_4011 = tick_box(u"Check_4011", u"其它国家级重点项目");
  ui::TickBox& Check_4012 = tick_box(u"Check_4012", u"省市或部门重大项目");
  ui::TickBox& Check_4013 = tick_box(u"Check_4013", u"其它项目");
  ui::TextBox& Text_4014 = add<ui::TextBox>(u"Text_4014");
};

}  // namespace general
