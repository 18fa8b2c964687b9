#include "editions/special/cgjl.h"

#include "dialogs/way_points.h"

namespace special {

using namespace dialogs::fields;

namespace {

struct ModeTexts {
  int mtype;
  const char16_t* caption;        // the window's
  const char16_t* name_caption;   // Label3, beside txtCGJL_JLMC
  const char16_t* grade_caption;  // Label4, beside txtCGJL_DJ
  const char16_t* missing_body;   // an empty txtCGJL_PZDW
};

constexpr ModeTexts mode_texts[] = {
    {1, u"获科技奖励情况", u"奖励名称：", u"等    级：", u"请填写科技奖励情况！"},
    {2, u"获荣誉称号情况", u"荣誉称号：", u"级    别：", u"请填写荣誉称号情况！"},
};

const ModeTexts* texts_of(int mtype) {
  for (const ModeTexts& m : mode_texts)
    if (m.mtype == mtype) return &m;
  return nullptr;
}

}  // namespace

CGJL::CGJL() : dialogs::EntryDialog(u"CGJL", u"获科技奖励情况") {
  layout()
      .row(&Label1, {&Combo1, &Label5, &Combo2, &Label6})
      .row(&Label2, {&txtCGJL_PZDW})
      .row(&Label3, {&txtCGJL_JLMC})
      .row(&Label4, {&txtCGJL_DJ});
  add_entry_buttons(btnAdd, Command1, btnClose, [this] { btnAdd_Click(); });

  describe_entry({
      .year_lists = {&Combo1},
      .month_lists = {&Combo2},
      .date_lists = {&Combo1, &Combo2},
      .fields = {text_of(entry_bookmark(1), txtCGJL_PZDW), text_of(entry_bookmark(2), txtCGJL_JLMC),
                 text_of(entry_bookmark(3), txtCGJL_DJ)},
  });
}

void CGJL::on_load() {
  // The mode's texts first, on every Load: the instance may have shown the other mode.
  if (const ModeTexts* m = texts_of(Mtype)) {
    set_caption(m->caption);
    Label3.set_caption(m->name_caption);
    Label4.set_caption(m->grade_caption);
    missing_body_message_ = m->missing_body;
  }
  EntryDialog::on_load();
}

std::optional<text::Text> CGJL::close_way_point() const {
  // Close alone goes to the awards' way-point in a mode without one.
  return dialogs::way_point(name(), Mtype == 2 ? 2 : 1);
}

void CGJL::btnAdd_Click() {
  // A single month: no date-range check.
  if (text::is_blank(txtCGJL_PZDW.text())) return check_failed(missing_body_message_, &txtCGJL_PZDW);
  commit_fields();
}

}  // namespace special
