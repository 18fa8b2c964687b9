#include "dialogs/entry_dialog.h"

#include "dialogs/date_lists.h"
#include "dialogs/date_texts.h"
#include "dialogs/entry_marker.h"
#include "dialogs/steps.h"

namespace dialogs {

using text::Text;
using text::TextView;

Text EntryDialog::bookmark_name(int k, TextView suffix) const {
  return u"S_" + text::number(static_cast<long long>(Num) + k) + Text(suffix);
}

void EntryDialog::on_load() {
  Steps steps;
  steps.run([&] { fill_year_and_month_lists(entry_.year_lists, entry_.month_lists); });
  steps.run([&] { unprotect(); });
  Text shown;
  steps.run([&] {
    if (!entry_label) automation::raise(automation::error::object_required, "缺少对象: 录入标签");
    shown = text::remove_all(entry_label->default_text(), entry_marker);
  });
  if (!shown.empty()) steps.run([&] { set_lists_from_date_text(shown, entry_.date_lists); });
  for (const Field& f : entry_.fields)
    steps.run([&] { f.box->set_text(get_bookmark(bookmark_name(f.k, f.suffix))); });
  // A failing step leaves its control as the lists or the empty box left it.
}

Text EntryDialog::date_text() const {
  const auto& d = entry_.date_lists;
  if (d.size() >= 4) return period_text(*d[0], *d[1], *d[2], *d[3]);
  return month_text(*d[0], *d[1]);
}

bool EntryDialog::check_date_range() {
  const auto& d = entry_.date_lists;
  if (d.size() < 4) return true;
  if (is_valid_range(month_text(*d[0], *d[1]), month_text(*d[2], *d[3]))) return true;
  check_failed(u"起止时间设置不正确！", nullptr);
  return false;
}

void EntryDialog::write_label(TextView caption) {
  if (!entry_label) automation::raise(automation::error::object_required, "缺少对象: 录入标签");
  entry_label->set_default_text(caption);
}

void EntryDialog::commit_entry() {
  const Text label_text = date_text();
  commit([&] {
    write_label(label_text);
    for (const Field& f : entry_.fields) set_bookmark(bookmark_name(f.k, f.suffix), text::trim(f.box->text()));
  });
}

void EntryDialog::clear_entry() {
  clear([&] {
    write_label(entry_marker);
    for (const Field& f : entry_.fields) set_bookmark(bookmark_name(f.k, f.suffix), u"");
  });
}

}  // namespace dialogs
