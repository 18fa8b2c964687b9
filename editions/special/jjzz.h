#pragma once
// JJZZ, "获基金资助情况": one row of the funding-received section. The row's
// month goes to its entry label, the approving body, the fund's name and
// its grade to S_<Num+1> .. S_<Num+3>.

#include "dialogs/entry_dialog.h"

namespace special {

class JJZZ : public dialogs::EntryDialog {
 public:
  JJZZ();

  // The entry label of the row (the opener sets it with Num).
  automation::Ref<automation::Object>& SJ_Object = entry_label;

  ui::Label& Label1 = add<ui::Label>(u"Label1", u"时    间：");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"年");
  ui::ComboBox& Combo2 = add<ui::ComboBox>(u"Combo2");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"月");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"批准单位：");
  ui::TextBox& txtJJZZ_PZDW = add<ui::TextBox>(u"txtJJZZ_PZDW");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"基金名称：");
  ui::TextBox& txtJJZZ_JJMC = add<ui::TextBox>(u"txtJJZZ_JJMC");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"等    级：");
  ui::TextBox& txtJJZZ_DJ = add<ui::TextBox>(u"txtJJZZ_DJ");
  ui::Button& btnAdd = add<ui::Button>(u"btnAdd", u"确定");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"清除");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");

 private:
  void btnAdd_Click();
};

}  // namespace special
