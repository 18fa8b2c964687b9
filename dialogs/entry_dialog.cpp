#include "dialogs/entry_dialog.h"

#include "dialogs/date_lists.h"
#include "dialogs/date_texts.h"
#include "macroform/entry_marker.h"

namespace dialogs {

using text::Text;
using text::TextView;

void EntryDialog::describe_entry(Entry entry) {
  year_lists_ = std::move(entry.year_lists);
  month_lists_ = std::move(entry.month_lists);
  date_lists_ = std::move(entry.date_lists);
  Field label{
      .place = Place{.kind = Place::Kind::entry_label},
      .value = [this] { return date_text(); },
      .load =
          [this](TextView caption) {
            const Text shown = text::remove_all(caption, macroform::entry_marker);
            if (!shown.empty()) set_lists_from_date_text(shown, date_lists_);
          },
  };
  Description d{.load_errors = OnError::skip_silently};
  d.fields.push_back(std::move(label));
  for (Field& f : entry.fields) d.fields.push_back(std::move(f));
  describe(std::move(d));
}

void EntryDialog::fill_lists() { fill_year_and_month_lists(year_lists_, month_lists_); }

Text EntryDialog::date_text() const {
  const auto& d = date_lists_;
  if (d.size() >= 4) return period_text(*d[0], *d[1], *d[2], *d[3]);
  return month_text(*d[0], *d[1]);
}

bool EntryDialog::check_date_range() {
  const auto& d = date_lists_;
  if (d.size() < 4) return true;
  if (is_valid_range(month_text(*d[0], *d[1]), month_text(*d[2], *d[3]))) return true;
  check_failed(u"起止时间设置不正确！", nullptr);
  return false;
}

}  // namespace dialogs
