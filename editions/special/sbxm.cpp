#include "editions/special/sbxm.h"

namespace special {

using namespace dialogs::fields;
using text::Text;
using text::TextView;

SBXM::SBXM() {
  layout()
      .row(&Label1, {&Text_4001})
      .row(&Label2, {&Text_4002})
      .row(&Label3, {&Check_4003, &Check_4004, &Check_4005})
      .row(&Label4, {&Check_4006, &Check_4007})
      .continued({&Check_4008, &Check_4009, &Check_4010})
      .continued({&Check_4011, &Check_4012, &Check_4013})
      .continued({&Check_4014})
      .row(&Label5, {&Text_4015})
      .row(&Label6, {&Combo1, &Label7, &Text1, &Label8})
      .buttons({&Command1, &Command2, &Command3});
  Text_4015.set_multi_line(3);
  Text1.set_alignment(ui::Alignment::center);
  Text1.set_max_length(3);
  Text1.set_width_chars(4);
  Combo1.set_width_chars(4);
  Combo1.set_enabled(false);
  Text1.set_enabled(false);

  describe_project({&Check_4006, &Check_4007, &Check_4008, &Check_4009, &Check_4010, &Check_4011, &Check_4012,
                    &Check_4013, &Check_4014},
                   Text_4015,
                   {dialogs::Field{.place = bookmark(u"S_4016"),
                                   .value = [this] { return grade_text(); },
                                   .load = [this](TextView g) { load_grade(g); }}});

  // The research categories exclude each other; they run on every change,
  // also the ones Load makes, so of several ticked states the last stays.
  for (ui::TickBox* box : {&Check_4003, &Check_4004, &Check_4005})
    box->on_click = [this, box] {
      if (!box->is_ticked()) return;
      for (ui::TickBox* other : {&Check_4003, &Check_4004, &Check_4005})
        if (other != box) other->set_value(ui::TickBox::unticked);
    };
  // Disabling keeps what the list and the box hold.
  Check_4006.on_click = [this] {
    Combo1.set_enabled(Check_4006.is_ticked());
    Text1.set_enabled(Check_4006.is_ticked());
  };
}

void SBXM::fill_lists() {
  for (const char16_t* grade : {u"", u"一等", u"二等", u"三等"}) Combo1.add_item(grade);
  Combo1.set_list_index(0);
}

bool SBXM::edition_checks_pass() {
  if (!Check_4006.is_ticked()) return true;
  if (Combo1.text().empty()) {
    check_failed(u"请选择面上资助等级！", &Combo1);
    return false;
  }
  if (text::is_blank(Text1.text())) {
    check_failed(u"请填写面上资助批次！", &Text1);
    return false;
  }
  return true;
}

Text SBXM::grade_text() const {
  if (!Check_4006.is_ticked()) return {};
  return Combo1.text() + u"，第" + text::trim(Text1.text()) + u"批";
}

void SBXM::load_grade(TextView grade) {
  if (grade.empty()) return;
  // A text that does not begin with one of the grades (this dialog never
  // writes one) leaves the empty grade selected rather than ending Load.
  Combo1.select_text(text::left(grade, 2));
  const std::size_t at = grade.find(u'第');
  const TextView batch = at == TextView::npos ? grade : grade.substr(at + 1);
  Text1.set_text(text::trim(text::remove_all(batch, u"批")));
}

}  // namespace special
