#pragma once
// What every section dialog of both editions shares: its MyQvd document
// object and its Sys_ConnDb object (each created on first use), the
// protection steps of this edition, the commit, clear and close sequences
// in their fixed order, the Unload event and the check messages.
//
// From Load to Unload the document stays unprotected; every way out ends
// with the document protected and the selection at the dialog's way-point.

#include <functional>

#include "core/sys_conndb.h"
#include "core/tavrin.h"
#include "platform/ui/form.h"

namespace dialogs {

class SectionDialog : public ui::Form {
 public:
  SectionDialog(text::Text name, text::Text caption);
  ~SectionDialog() override;

  // The dialog's document object, created the first time it is used.
  core::Tavrin& MyQvd();
  // The dialog's Sys_ConnDb object for picker requests, created on first use.
  core::Sys_ConnDb& MyConnDb();

  // The dialog's way-point bookmark; by default its entry in the way-point
  // table under the form's name.
  virtual text::Text way_point() const;

 protected:
  // --- document steps ---
  void unprotect();  // UnProtect, in the general edition File_UnProtect
  void protect();    // Protect, in the general edition File_Protect
  void set_bookmark(text::TextView name, text::TextView value);  // MyQvd.SetBookMark
  text::Text get_bookmark(text::TextView name);                  // MyQvd.GetBookMark
  // Captions of named controls of the active document.
  text::Text document_caption(text::TextView control);
  void set_document_caption(text::TextView control, text::TextView caption);
  void save_document();     // ActiveDocument.Save
  void go_to_way_point();   // Selection.GoTo the way-point

  // --- sequences ---
  enum class JumpOrder { save_then_jump, jump_then_save };
  // After the checks passed: unprotect, write (the dialog's label and
  // bookmarks, in its order), save, jump, unload, protect.
  void commit(const std::function<void()>& write, JumpOrder order = JumpOrder::save_then_jump);
  // Asks "确定要清除吗？"; on Yes: unprotect, reset (the dialog's label and
  // bookmarks), save, jump, unload, protect. On any other answer nothing.
  void clear(const std::function<void()>& reset, JumpOrder order = JumpOrder::save_then_jump);
  // Unload, protect, jump. Nothing is written or saved.
  void close();

  // A failed check: the message in an OK box titled "提示", then the focus
  // to `focus` (none for the date-range check). The caller then stops.
  void check_failed(text::TextView message, ui::Control* focus);

  // The Unload event: protect, jump to the way-point.
  void on_unload() override;

 private:
  automation::Ref<core::Tavrin> my_qvd_;
  automation::Ref<core::Sys_ConnDb> my_conn_db_;
};

}  // namespace dialogs
