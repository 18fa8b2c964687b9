#pragma once
// WJBF, "文件保护": the first half of the final copy. It proposes a folder
// and a name from the copy request (Set_Wfile), lets the applicant choose
// another folder, then marks, protects, saves and closes the form, copies
// its file to the chosen place, opens the copy and hands over to the
// conversion (BHCL).

#include "macroform/owned_objects.h"
#include "platform/ui/form.h"

namespace finalcopy {

class WJBF : public ui::Form, public macroform::OwnedObjects {
 public:
  WJBF();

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
  // The folder and the name are filled in and the name can be the copy's;
  // otherwise says what is wrong.
  bool entries_complete();
  // S_3003 of a final copy: 1 when a unit was chosen (lab_3004_1), else 2.
  void mark_unit_choice();
};

}  // namespace finalcopy
