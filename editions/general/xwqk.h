#pragma once
// XWQK, "学位情况": the degree section of the general form. For the
// bachelor's, master's and doctor's degree: the year and month obtained,
// the awarding institution, the subject and the supervisor, all free text
// and unchecked. The bachelor's year and month goes to the label lblXWQK
// (the section's entry area, the entry marker while that field is empty),
// the other eleven to S_3021 .. S_3031. Load stops at its first failing
// step; the window opens at the system's default position.

#include "dialogs/section_dialog.h"

namespace general {

class XWQK : public dialogs::SectionDialog {
 public:
  XWQK();

  ui::Label& Label1 = add<ui::Label>(u"Label1", u"获得年月");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"授予学位单位");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"专 业");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"导   师");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"学士");
  ui::TextBox& txtXS_NY = add<ui::TextBox>(u"txtXS_NY");
  ui::TextBox& txtXS_DW = add<ui::TextBox>(u"txtXS_DW");
  ui::TextBox& txtXS_ZY = add<ui::TextBox>(u"txtXS_ZY");
  ui::TextBox& txtXS_DS = add<ui::TextBox>(u"txtXS_DS");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"硕士");
  ui::TextBox& txtSS_NY = add<ui::TextBox>(u"txtSS_NY");
  ui::TextBox& txtSS_DW = add<ui::TextBox>(u"txtSS_DW");
  ui::TextBox& txtSS_ZY = add<ui::TextBox>(u"txtSS_ZY");
  ui::TextBox& txtSS_DS = add<ui::TextBox>(u"txtSS_DS");
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"博士");
  ui::TextBox& txtBS_NY = add<ui::TextBox>(u"txtBS_NY");
  ui::TextBox& txtBS_DW = add<ui::TextBox>(u"txtBS_DW");
  ui::TextBox& txtBS_ZY = add<ui::TextBox>(u"txtBS_ZY");
  ui::TextBox& txtBS_DS = add<ui::TextBox>(u"txtBS_DS");
  ui::Button& btnInfo = add<ui::Button>(u"btnInfo", u"确定");
  ui::Button& CommandButton1 = add<ui::Button>(u"CommandButton1", u"清除");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");
};

}  // namespace general
