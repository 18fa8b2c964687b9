#pragma once
// JL, "主要研究工作经历": one row of the research work history. The row's
// period goes to its entry label, the work unit, position and research
// topic to S_<Num+1> .. S_<Num+3>, the applicant's own research content to
// S_<Num+3>_N.

#include "dialogs/entry_dialog.h"

namespace special {

class JL : public dialogs::EntryDialog {
 public:
  JL();

  // The entry label of the row (the opener sets it with Num).
  automation::Ref<automation::Object>& QZNY_Object = entry_label;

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
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"工作单位：");
  ui::TextBox& txtJL_DW = add<ui::TextBox>(u"txtJL_DW");
  ui::Label& Label8 = add<ui::Label>(u"Label8", u"职    务：");
  ui::TextBox& txtJL_ZW = add<ui::TextBox>(u"txtJL_ZW");
  ui::Label& Label9 = add<ui::Label>(u"Label9", u"研究课题：");
  ui::TextBox& txtJL_YJKT = add<ui::TextBox>(u"txtJL_YJKT");
  ui::Label& Label10 = add<ui::Label>(u"Label10", u"本人承担的研究内容：");
  ui::TextBox& txtJL_YJNR = add<ui::TextBox>(u"txtJL_YJNR");
  ui::Button& btnAdd = add<ui::Button>(u"btnAdd", u"添加");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"清除");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");

 private:
  void btnAdd_Click();
};

}  // namespace special
