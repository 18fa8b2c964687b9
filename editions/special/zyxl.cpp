#include "editions/special/zyxl.h"

namespace special {

using namespace dialogs::fields;

ZYXL::ZYXL() : dialogs::EntryDialog(u"ZYXL", u"主要学习经历") {
  layout()
      .row(&Label1, {&Combo1, &Label2, &Combo2, &Label3, &Label4, &Combo3, &Label5, &Combo4, &Label6})
      .row(&Label7, {&txtZYXL_BYYX})
      .row(&Label8, {&txtZYXL_SXZY})
      .row(&Label9, {&txtZYXL_XW})
      .row(&Label10, {&txtZYXL_DSMC});
  add_entry_buttons(btnAdd, Command1, btnClose, [this] { btnAdd_Click(); });

  describe_entry({
      .year_lists = {&Combo1, &Combo3},
      .month_lists = {&Combo2, &Combo4},
      .date_lists = {&Combo1, &Combo2, &Combo3, &Combo4},
      .fields = {text_of(entry_bookmark(1), txtZYXL_BYYX), text_of(entry_bookmark(2), txtZYXL_SXZY),
                 text_of(entry_bookmark(3), txtZYXL_XW), text_of(entry_bookmark(4), txtZYXL_DSMC)},
  });
}

void ZYXL::btnAdd_Click() {
  // The period first: a bad range is the only message, whatever else is missing.
  if (!check_date_range()) return;
  if (text::is_blank(txtZYXL_BYYX.text())) return check_failed(u"请填写毕业院校！", &txtZYXL_BYYX);
  commit_fields();
}

}  // namespace special
