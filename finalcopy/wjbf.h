#pragma once
// WJBF, "文件保护": the first half of the final copy. It proposes a folder
// and a name from the copy request (Set_Wfile), lets the applicant choose
// another folder, then marks, protects, saves and closes the form, copies
// its file to the chosen place, opens the copy and hands over to the
// conversion (BHCL).

#include "core/sys_conndb.h"
#include "core/tavrin.h"
#include "platform/ui/form.h"

namespace finalcopy {

class WJBF : public ui::Form {
 public:
  WJBF();

  // The dialog's document object and its Sys_ConnDb, created on first use.
  core::Tavrin& MyQvd();
  core::Sys_ConnDb& MyConnDb();

  ui::Frame& Frame1 = add<ui::Frame>(u"Frame1");
  ui::Label& Label1 = add<ui::Label>(u"Label1", u"文件路径：");
  ui::TextBox& Text1 = add<ui::TextBox>(u"Text1");  // the folder: only Command3 changes it
  ui::Button& Command3 = add<ui::Button>(u"Command3", u"\u2026");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"文件名称：");
  ui::TextBox& Text2 = add<ui::TextBox>(u"Text2");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"确定");
  ui::Button& Command2 = add<ui::Button>(u"Command2", u"取消");

 protected:
  void on_load() override;

 private:
  void Command3_Click();
  void Command1_Click();

  automation::Ref<core::Tavrin> my_qvd_;
  automation::Ref<core::Sys_ConnDb> my_conn_db_;
};

}  // namespace finalcopy
