#pragma once
// SQZ, "申请者信息": the applicant section of the form. The name goes to the
// labels lblUserName and lblName (as typed), the number, host unit, project,
// research direction, address, postcode, e-mail, telephones and the
// application date to S_1002 .. S_1013, the host unit's code to label_1014.
// The host unit is chosen with the lookup picker only.
//
// Load reads everything it can, skipping what fails; if anything failed it
// shows the last error, unloads and the opener hears of it (the dialog is
// never shown).

#include "dialogs/section_dialog.h"

namespace dialogs {

// What an edition's SQZ does differently (editions/<folder>/sqz.cpp).
struct SqzEdition {
  int name_limit;            // most characters txtUserName takes; 0: no limit
  bool jumps_before_saving;  // the commit and clear sequences jump to WP_3, then save
};
const SqzEdition& sqz_edition();

class SQZ : public SectionDialog {
 public:
  SQZ();

  ui::Label& Label1 = add<ui::Label>(u"Label1", u"申请者：");
  ui::TextBox& txtUserName = add<ui::TextBox>(u"txtUserName");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"博士后全国统一编号：");
  ui::TextBox& txtID = add<ui::TextBox>(u"txtID");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"设站单位：");
  ui::TextBox& txtSZDW = add<ui::TextBox>(u"txtSZDW");
  ui::Button& CommandButton3 = add<ui::Button>(u"CommandButton3", u"↑");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"项目名称：");
  ui::TextBox& txtXMMC = add<ui::TextBox>(u"txtXMMC");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"研究方向：");
  ui::TextBox& txtYJFX = add<ui::TextBox>(u"txtYJFX");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"通讯地址：");
  ui::TextBox& txtTXDZ = add<ui::TextBox>(u"txtTXDZ");
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"邮政编码：");
  ui::TextBox& txtZip = add<ui::TextBox>(u"txtZip");
  ui::Label& Label8 = add<ui::Label>(u"Label8", u"E-Mail：");
  ui::TextBox& txtMail = add<ui::TextBox>(u"txtMail");
  ui::Label& Label9 = add<ui::Label>(u"Label9", u"固定电话：");
  ui::TextBox& txtTel = add<ui::TextBox>(u"txtTel");
  ui::Label& Label10 = add<ui::Label>(u"Label10", u"移动电话：");
  ui::TextBox& txtMobile = add<ui::TextBox>(u"txtMobile");
  ui::Label& Label11 = add<ui::Label>(u"Label11", u"申请日期：");
  ui::TextBox& txtYear = add<ui::TextBox>(u"txtYear");
  ui::Label& Label12 = add<ui::Label>(u"Label12", u"年");
  ui::TextBox& txtMonth = add<ui::TextBox>(u"txtMonth");
  ui::Label& Label13 = add<ui::Label>(u"Label13", u"月");
  ui::TextBox& txtDay = add<ui::TextBox>(u"txtDay");
  ui::Label& Label14 = add<ui::Label>(u"Label14", u"日");
  ui::Button& CommandButton1 = add<ui::Button>(u"CommandButton1", u"确定");
  ui::Button& CommandButton4 = add<ui::Button>(u"CommandButton4", u"清除");
  ui::Button& CommandButton2 = add<ui::Button>(u"CommandButton2", u"取消");
  // The chosen host unit's code; never shown.
  ui::Label& deptid = add<ui::Label>(u"deptid");

 private:
  void CommandButton1_Click();
  void CommandButton3_Click();
};

}  // namespace dialogs
