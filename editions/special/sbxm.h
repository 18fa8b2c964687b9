#pragma once
// The special edition's SBXM: twelve tick boxes (4003 to 4014), the funds
// in S_4015, and the grade and batch of a general grant Zelkar already
// awarded (Check_4006) in S_4016, built as 二等，第12批. At most one
// research category is ticked at a time; the grade list and the batch box
// are enabled exactly while Check_4006 is ticked.

#include "dialogs/sbxm.h"

namespace special {

class SBXM : public dialogs::SbxmDialog {
 public:
  SBXM();

  ui::TickBox& Check_4006 = tick_box(u"Check_4006", u"Zelkar面上资助项目");
  ui::TickBox& Check_4013 = tick_box(u"Check_4013", u"自选项目");
  ui::TickBox& Check_4014 = tick_box(u"Check_4014", u"其它项目");
  ui::TextBox& Text_4015 = add<ui::TextBox>(u"Text_4015");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"该项目获Zelkar面上资助等级和批次：");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"，第");
  ui::TextBox& Text1 = add<ui::TextBox>(u"Text1");
  ui::Label& Label8 = add<ui::Label>(u"Label8", u"批");

 protected:
  // Combo1's grades, the empty one selected.
  void fill_lists() override;
  // Checks 6 and 7: a Zelkar grant needs its grade, then its batch.
  bool edition_checks_pass() override;

 private:
  // What S_4016 holds: the grade and batch while Check_4006 is ticked,
  // otherwise nothing, whatever the list and the box hold.
  text::Text grade_text() const;
  // S_4016 read back into the list and the box.
  void load_grade(text::TextView grade);
};

}  // namespace special
