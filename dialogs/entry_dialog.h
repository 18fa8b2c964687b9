#pragma once
// An entry dialog serves one row of a repeating section: the opener stores
// the row's entry base number (Num) and its entry label, then shows it.
// The row's fields live in the bookmarks S_<Num+k>; the label shows the
// row's month or period text, or the entry marker while the row is empty.
//
// A dialog describes its lists and fields once (describe_entry); Load,
// commit and clear follow from that description. A dialog with a mode
// (CGJL's Mtype) adds it as a property of its own, set by its ShowForm
// member between Num and the label, and overrides way_point() with
// dialogs::way_point(name(), Mtype).

#include <cstdint>
#include <vector>

#include "dialogs/section_dialog.h"

namespace dialogs {

class EntryDialog : public SectionDialog {
 public:
  using SectionDialog::SectionDialog;

  // Entry base number, set by the opener before the dialog loads.
  std::int16_t Num = 0;
  // The entry label the user clicked; each dialog gives it its own name
  // (a reference member: SJ_Object, QZSJ_Object, QZNY_Object).
  automation::Ref<automation::Object> entry_label;

  // "S_" followed by the decimal text of Num + k, then the suffix.
  text::Text bookmark_name(int k, text::TextView suffix = {}) const;

 protected:
  struct Field {
    int k;                // the field's bookmark is S_<Num+k><suffix>
    ui::TextBox* box;
    text::Text suffix;
  };
  struct Entry {
    std::vector<ui::ComboBox*> year_lists;
    std::vector<ui::ComboBox*> month_lists;
    // In the order of the date text's pieces: start year, start month,
    // and for a period end year, end month.
    std::vector<ui::ComboBox*> date_lists;
    std::vector<Field> fields;  // in storage order
  };
  void describe_entry(Entry entry) { entry_ = std::move(entry); }

  // Load: fill the lists, unprotect, parse the label's date text into the
  // lists, read the fields from their bookmarks. Every step runs even when
  // an earlier one fails.
  void on_load() override;

  // The label's text for this entry: the month text, or for four date lists
  // the period text.
  text::Text date_text() const;
  // The date-range check for a period: "起止时间设置不正确！", no focus.
  // True when the period passes (or the entry has a single month).
  bool check_date_range();

  // OK after the checks: unprotect, label = date_text(), every field's
  // trimmed text to its bookmark in storage order, save, jump, unload,
  // protect.
  void commit_entry();
  // Clear: on Yes, unprotect, label = entry marker, every bookmark emptied
  // in storage order, save, jump, unload, protect.
  void clear_entry();

 private:
  void write_label(text::TextView caption);

  Entry entry_;
};

}  // namespace dialogs
