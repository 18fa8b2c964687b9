#pragma once
// BHCL, "文件保护处理中……": the second half of the final copy. Shown by
// WJBF on the copy it opened, it does its whole job while it loads:
// converts the copy (conversion_steps.h), protects it for comments only,
// saves it and unloads; then, if all went well, closes the copy, saves a
// PDF beside it and offers to print it.

#include "macroform/owned_objects.h"
#include "platform/ui/form.h"
#include "platform/ui/form_slot.h"

namespace finalcopy {

class BHCL : public ui::Form, public macroform::OwnedObjects {
 public:
  BHCL();

  // The folder and the name confirmed in WJBF (its Text1 and Text2).
  text::Text folder;
  text::Text file_name;

  ui::Label& Label1 = add<ui::Label>(u"Label1", u"文件保护处理中……");

 protected:
  void on_load() override;

 private:
  void ConvertCopy();
  // Beside the closed copy: its PDF, said in the status line, or one box
  // saying why not. A file of that name is replaced only when the user says
  // Yes (No keeps it, and the status line says no PDF was made); a symbolic
  // link there is never written through.
  void SavePdf(const text::Text& path);
  void PrintCopy(const text::Text& path);
};

// The one shared instance.
ui::FormSlot<BHCL>& bhcl_form();

}  // namespace finalcopy
