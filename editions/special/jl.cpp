#include "editions/special/jl.h"

namespace special {

using namespace dialogs::fields;

JL::JL() : dialogs::EntryDialog(u"JL", u"主要研究工作经历") {
  layout()
      .row(&Label1, {&Combo1, &Label2, &Combo2, &Label3, &Label4, &Combo3, &Label5, &Combo4, &Label6})
      .row(&Label7, {&txtJL_DW})
      .row(&Label8, {&txtJL_ZW})
      .row(&Label9, {&txtJL_YJKT})
      .row(&Label10, {&txtJL_YJNR});
  add_entry_buttons(btnAdd, Command1, btnClose, [this] { btnAdd_Click(); });
  txtJL_YJNR.set_multi_line(5);

  describe_entry({
      .year_lists = {&Combo1, &Combo3},
      .month_lists = {&Combo2, &Combo4},
      .date_lists = {&Combo1, &Combo2, &Combo3, &Combo4},
      .fields = {text_of(entry_bookmark(1), txtJL_DW), text_of(entry_bookmark(2), txtJL_ZW),
                 text_of(entry_bookmark(3), txtJL_YJKT), text_of(entry_bookmark(3, u"_N"), txtJL_YJNR)},
  });
}

void JL::btnAdd_Click() {
  if (!check_date_range()) return;
  // One filled field is enough.
  using text::is_blank;
  if (is_blank(txtJL_DW.text()) && is_blank(txtJL_ZW.text()) && is_blank(txtJL_YJKT.text()) &&
      is_blank(txtJL_YJNR.text()))
    return check_failed(u"请填写完整！", &txtJL_DW);
  commit_fields();
}

}  // namespace special
