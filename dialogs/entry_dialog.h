#pragma once
// An entry dialog serves one row of a repeating section: the opener stores
// the row's entry base number (Num) and its entry label, then shows it.
// The row's fields live in the bookmarks S_<Num+k>; the label shows the
// row's month or period text, or the entry marker while the row is empty.
//
// A dialog describes its lists and fields once (describe_entry); Load,
// commit and clear follow from that description: the entry label comes
// first, then the fields in storage order, and Load skips a failing step
// silently. A dialog with a mode (CGJL's Mtype) adds it as a property of
// its own, set by its ShowForm member between Num and the label, and
// returns it from mode(): the way-point table gives each mode its
// way-point, and a mode it does not list moves the selection nowhere.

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

 protected:
  struct Entry {
    std::vector<ui::ComboBox*> year_lists;
    std::vector<ui::ComboBox*> month_lists;
    // In the order of the date text's pieces: start year, start month,
    // and for a period end year, end month.
    std::vector<ui::ComboBox*> date_lists;
    // In storage order: text_of(entry_bookmark(k), box) ...
    std::vector<Field> fields;
  };
  void describe_entry(Entry entry);

  // The year lists from 1960 and the month lists, each at its first item.
  void fill_lists() override;
  long long base_number() const override { return Num; }
  automation::Object* entry_label_object() const override { return entry_label.get(); }

  // The label's text for this entry: the month text, or for four date lists
  // the period text.
  text::Text date_text() const;
  // The date-range check for a period: "起止时间设置不正确！", no focus.
  // True when the period passes (or the entry has a single month).
  bool check_date_range();

 private:
  std::vector<ui::ComboBox*> year_lists_;
  std::vector<ui::ComboBox*> month_lists_;
  std::vector<ui::ComboBox*> date_lists_;
};

}  // namespace dialogs
