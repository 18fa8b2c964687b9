#pragma once
// The special edition's JBXX: the birth date, the stay's entry, prescribed
// exit and (optional) extension months chosen from lists whose years follow
// the clock when the dialog loads, the party, the titles, and the mobile
// station's discipline and unit and the workstation's unit, each typed or
// picked. Bookmarks S_3008_1 to S_3018 and S_3192; Load goes on past a
// failing step without a word.

#include "dialogs/jbxx.h"

namespace special {

class JBXX : public dialogs::JbxxDialog {
 public:
  JBXX();

  ui::Label& Label3 = add<ui::Label>(u"Label3", u"出生日期：");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");  // birth year
  ui::Label& Label16 = add<ui::Label>(u"Label16", u"年");
  ui::ComboBox& Combo2 = add<ui::ComboBox>(u"Combo2");  // birth month
  ui::Label& Label17 = add<ui::Label>(u"Label17", u"月");
  ui::ComboBox& Combo3 = add<ui::ComboBox>(u"Combo3");  // birth day
  ui::Label& Label18 = add<ui::Label>(u"Label18", u"日");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"党派：");
  ui::ComboBox& txtDP = add<ui::ComboBox>(u"txtDP");
  ui::Label& Label25 = add<ui::Label>(u"Label25", u"职称及人才项目称号");
  ui::TextBox& txtZCJRCXMCH = add<ui::TextBox>(u"txtZCJRCXMCH");
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"进站时间");
  ui::Label& Label10 = add<ui::Label>(u"Label10", u"：");
  ui::ComboBox& Combo4 = add<ui::ComboBox>(u"Combo4");  // entry year
  ui::Label& Label19 = add<ui::Label>(u"Label19", u"年");
  ui::ComboBox& Combo5 = add<ui::ComboBox>(u"Combo5");  // entry month
  ui::Label& Label20 = add<ui::Label>(u"Label20", u"月");
  ui::Label& Label8 = add<ui::Label>(u"Label8", u"出站时间");
  ui::Label& Label14 = add<ui::Label>(u"Label14", u"：");
  ui::ComboBox& Combo6 = add<ui::ComboBox>(u"Combo6");  // prescribed exit year
  ui::Label& Label21 = add<ui::Label>(u"Label21", u"年");
  ui::ComboBox& Combo7 = add<ui::ComboBox>(u"Combo7");  // prescribed exit month
  ui::Label& Label22 = add<ui::Label>(u"Label22", u"月");
  ui::Label& Label9 = add<ui::Label>(u"Label9", u"拟延长在站时间：");
  ui::Label& Label15 = add<ui::Label>(u"Label15", u"：");
  ui::ComboBox& Combo8 = add<ui::ComboBox>(u"Combo8");  // extension year
  ui::Label& Label23 = add<ui::Label>(u"Label23", u"年");
  ui::ComboBox& Combo9 = add<ui::ComboBox>(u"Combo9");  // extension month
  ui::Label& Label24 = add<ui::Label>(u"Label24", u"月");
  ui::Label& Label11 = add<ui::Label>(u"Label11", u"流动站名称：");
  ui::TextBox& txtYJXK = add<ui::TextBox>(u"txtYJXK");  // the mobile station's first-level discipline
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"↑");
  ui::Label& Label12 = add<ui::Label>(u"Label12", u"流动站单位:");
  ui::TextBox& txtLDZ = add<ui::TextBox>(u"txtLDZ");
  ui::Button& Command2 = add<ui::Button>(u"Command2", u"↑");
  ui::Label& Label13 = add<ui::Label>(u"Label13", u"工作站单位:");
  ui::TextBox& txtGZZ = add<ui::TextBox>(u"txtGZZ");
  ui::Button& Command3 = add<ui::Button>(u"Command3", u"↑");

 protected:
  void fill_lists() override;
  void btnInfo_Click() override;

 private:
  // year "-" month "-" day, from the three birth lists
  text::Text birth_date() const;
  // The extension month, or the empty text when neither of its lists has
  // a choice.
  text::Text extension_month() const;
  bool extension_chosen() const;
  void pick_discipline();
  void pick_unit(std::int16_t unit_kind, ui::TextBox& unit);
};

}  // namespace special
