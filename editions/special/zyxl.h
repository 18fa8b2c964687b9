#pragma once
// ZYXL, "主要学习经历": one row of the study-history section. The period
// goes to the row's entry label, the institution, the degree, the subject
// and the supervisor to S_<Num+1> .. S_<Num+4>.
//
// The degree row is captioned "学    位：" but its box is txtZYXL_SXZY, and
// the subject row "所学专业：" with txtZYXL_XW: the names are the form's
// own. What is typed beside a caption goes to that row's bookmark (S_<Num+2>
// the degree, S_<Num+3> the subject), which is what filled forms hold.

#include "dialogs/entry_dialog.h"

namespace special {

class ZYXL : public dialogs::EntryDialog {
 public:
  ZYXL();

  // The entry label of the row (the opener sets it with Num).
  automation::Ref<automation::Object>& QZSJ_Object = entry_label;

  ui::Label& Label1 = add<ui::Label>(u"Label1", u"起止时间：");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"年");
  ui::ComboBox& Combo2 = add<ui::ComboBox>(u"Combo2");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"月");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"至");
  ui::ComboBox& Combo3 = add<ui::ComboBox>(u"Combo3");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"年");
  ui::ComboBox& Combo4 = add<ui::ComboBox>(u"Combo4");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"月");
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"毕业院校：");
  ui::TextBox& txtZYXL_BYYX = add<ui::TextBox>(u"txtZYXL_BYYX");
  ui::Label& Label8 = add<ui::Label>(u"Label8", u"学    位：");
  ui::TextBox& txtZYXL_SXZY = add<ui::TextBox>(u"txtZYXL_SXZY");
  ui::Label& Label9 = add<ui::Label>(u"Label9", u"所学专业：");
  ui::TextBox& txtZYXL_XW = add<ui::TextBox>(u"txtZYXL_XW");
  ui::Label& Label10 = add<ui::Label>(u"Label10", u"导师姓名：");
  ui::TextBox& txtZYXL_DSMC = add<ui::TextBox>(u"txtZYXL_DSMC");
  ui::Button& btnAdd = add<ui::Button>(u"btnAdd", u"确定");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"清除");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");

 private:
  void btnAdd_Click();
};

}  // namespace special
