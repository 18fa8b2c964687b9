#pragma once
// The general edition's SBXM: eleven tick boxes (4003 to 4013) that take
// any combination, the funds in S_4014; no grant grade.

#include "dialogs/sbxm.h"

namespace general {

class SBXM : public dialogs::SbxmDialog {
 public:
  SBXM();

  ui::TickBox& Check_4006 = tick_box(u"Check_4006", u"自选项目");
  ui::TickBox& Check_4013 = tick_box(u"Check_4013", u"其它项目");
  ui::TextBox& Text_4014 = add<ui::TextBox>(u"Text_4014");
};

}  // namespace general
