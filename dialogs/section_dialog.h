#pragma once
// What every section dialog of both editions shares: the objects and the
// protection steps of every macro form (macroform/owned_objects.h), its fields declared once (field.h) and
// the Load, commit and clear loops over them, the commit, clear and close
// sequences in their fixed order, the Unload event and the check messages.
//
// From Load to Unload the document stays unprotected; every way out ends
// with the document protected and the selection at the dialog's way-point.
//
// A dialog declares, in its constructor: its controls and layout, then
//   describe({.fields = {...}, .load_errors = OnError::skip_and_report});
// and wires OK to its checks followed by commit_fields(), Clear to
// clear_fields() and Close to close().

#include <functional>
#include <optional>
#include <vector>

#include "dialogs/field.h"
#include "macroform/owned_objects.h"
#include "macroform/steps.h"
#include "platform/ui/form.h"

namespace dialogs {

// The dialogs describe how their Load treats a failing step.
using macroform::OnError;

class SectionDialog : public ui::Form, public macroform::OwnedObjects {
 public:
  SectionDialog(text::Text name, text::Text caption);
  ~SectionDialog() override;

  // The mode the dialog was opened in (CGJL's Mtype); 0 for a dialog
  // without modes.
  virtual int mode() const { return 0; }
  // The dialog's way-point bookmark: its entry in the way-point table under
  // the form's name and its mode. None: this mode has no way-point, and
  // the sequences and the Unload event move the selection nowhere.
  std::optional<text::Text> way_point() const;
  // Where the close sequence moves the selection after the Unload event:
  // the way-point, unless the dialog names another for a mode without one.
  virtual std::optional<text::Text> close_way_point() const { return way_point(); }

 protected:
  enum class JumpOrder { save_then_jump, jump_then_save };

  struct Description {
    // In the order the commit sequence writes them.
    std::vector<Field> fields{};
    // How Load treats a failing step: stop (the error ends Load and reaches
    // the opener), skip silently, or skip and then show the last error and
    // unload without showing the dialog (the opener then gets that error,
    // its description prefixed with the dialog's caption).
    OnError load_errors = OnError::stop;
    // The general edition's SQZ jumps to its way-point before it saves.
    JumpOrder jump_order = JumpOrder::save_then_jump;
  };
  void describe(Description description);

  // Load: fill_lists(), unprotect, then each field that is read back, in
  // order, under the description's error mode.
  void on_load() override;
  // The dialog's lists with their items, before Load unprotects.
  virtual void fill_lists() {}

  // OK after the checks passed: the commit sequence writing every field's
  // value in order.
  void commit_fields();
  // Clear: on Yes, the clear sequence writing every field's cleared text in
  // order.
  void clear_fields();

  // An entry dialog's row of buttons under its layout's rows: OK (the
  // default button) runs `on_ok`, the checks followed by commit_fields();
  // Clear runs clear_fields() and Close close().
  void add_entry_buttons(ui::Button& ok, ui::Button& clear_button, ui::Button& close_button,
                         std::function<void()> on_ok);

  // Numbered bookmarks count from here (an entry dialog's Num).
  virtual long long base_number() const;
  // The entry label object the opener passed in (entry dialogs).
  virtual automation::Object* entry_label_object() const { return nullptr; }

  // The bookmark or label a place names, read and written.
  text::Text read(const Place& place);
  void write(const Place& place, text::TextView value);
  text::Text bookmark_name(const Place& place) const;

  // --- document steps ---
  void set_bookmark(text::TextView name, text::TextView value);  // MyQvd.SetBookMark
  text::Text get_bookmark(text::TextView name);                  // MyQvd.GetBookMark
  // Captions of named controls of the active document.
  text::Text document_caption(text::TextView control);
  void set_document_caption(text::TextView control, text::TextView caption);
  void save_document();     // ActiveDocument.Save
  // Selection.GoTo the way-point (by default the dialog's); nothing for none.
  void go_to_way_point(const std::optional<text::Text>& way_point);
  void go_to_way_point() { go_to_way_point(way_point()); }

  // --- sequences ---
  // After the checks passed: unprotect, write (the dialog's label and
  // bookmarks, in its order), save, jump, unload, protect.
  void commit(const std::function<void()>& write, JumpOrder order = JumpOrder::save_then_jump);
  // Asks "确定要清除吗？"; on Yes: unprotect, reset (the dialog's label and
  // bookmarks), save, jump, unload, protect. On any other answer nothing.
  void clear(const std::function<void()>& reset, JumpOrder order = JumpOrder::save_then_jump);
  // Unload, protect, jump (to close_way_point()). Nothing is written or saved.
  void close();

  // A failed check: the message in an OK box titled "提示" (an empty message
  // shows no box), then the focus to `focus` (none for the date-range
  // check). The caller then stops.
  void check_failed(text::TextView message, ui::Control* focus);

  // The Unload event: protect, jump to the way-point.
  void on_unload() override;

 private:
  Description description_;
};

}  // namespace dialogs
