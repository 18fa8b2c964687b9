#pragma once
// Basic_Info, the lookup picker: lists the reference records of the kind the
// request of Module1 asks for as "code : name" rows, narrows them by a
// keyword, and writes the chosen code and name into the receiving controls
// (document labels or another dialog's text boxes and labels). A modal form
// without arguments; each showing starts from a fresh instance.

#include <optional>

#include "picker/pick_query.h"
#include "platform/ui/form.h"

namespace picker {

class Basic_Info : public ui::Form {
 public:
  Basic_Info();

  ui::Label& Label1;
  ui::TextBox& TextBox1;
  ui::Button& CommandButton1;  // 搜索
  ui::ListBox& ListBox1;
  ui::Picture& Image1;         // the frame behind the list
  ui::Button& CommandButton2;  // 确定
  ui::Button& CommandButton3;  // 清除
  ui::Button& CommandButton4;  // 取消

 protected:
  void on_load() override;

 private:
  // Builds the query of the current kind for `keyword`; a unit kind the
  // picker does not know keeps the query it had.
  void build_query(text::TextView keyword);
  void fill_list();
  void search();
  void take_selection();
  void clear_targets();
  // Shows a failure of listing under "提示" and closes the picker.
  void fail_and_close(const automation::AutomationError& e);

  text::Text title_;
  PickQuery query_;
};

// Shows the shared picker modally (Tavrin.ShowForm_Basic and the dialogs).
void show_basic_info();

}  // namespace picker
