#include "editions/special/jjzz.h"

namespace special {

using namespace dialogs::fields;

JJZZ::JJZZ() : dialogs::EntryDialog(u"JJZZ", u"获基金资助情况") {
  layout()
      .row(&Label1, {&Combo1, &Label2, &Combo2, &Label3})
      .row(&Label4, {&txtJJZZ_PZDW})
      .row(&Label5, {&txtJJZZ_JJMC})
      .row(&Label6, {&txtJJZZ_DJ});
  add_entry_buttons(btnAdd, Command1, btnClose, [this] { btnAdd_Click(); });

  describe_entry({
      .year_lists = {&Combo1},
      .month_lists = {&Combo2},
      .date_lists = {&Combo1, &Combo2},
      .fields = {text_of(entry_bookmark(1), txtJJZZ_PZDW), text_of(entry_bookmark(2), txtJJZZ_JJMC),
                 text_of(entry_bookmark(3), txtJJZZ_DJ)},
  });
}

void JJZZ::btnAdd_Click() {
  // A single month: no date-range check.
  if (text::is_blank(txtJJZZ_PZDW.text())) return check_failed(u"请填写基金资助情况！", &txtJJZZ_PZDW);
  commit_fields();
}

}  // namespace special
