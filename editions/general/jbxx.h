#pragma once
// The general edition's JBXX: the birth, entry and expected exit dates
// typed (any form dialogs::parse_date reads: 1981-11-2, 1981-11-02 or the
// month 1981-11), the nationality and the ethnic group picked. Bookmarks
// S_3008_1 to S_3014; Load stops at its first failing step.

#include "dialogs/jbxx.h"

namespace general {

class JBXX : public dialogs::JbxxDialog {
 public:
  JBXX();

  ui::Label& Label3 = add<ui::Label>(u"Label3", u"出生日期：");
  ui::TextBox& txtYear_1 = add<ui::TextBox>(u"txtYear_1");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"国籍：");
  ui::TextBox& txtGJ = add<ui::TextBox>(u"txtGJ");  // the nationality's name, from the picker only
  ui::Button& CommandButton1 = add<ui::Button>(u"CommandButton1", u"↑");
  ui::Label& txtGJ_ID = add<ui::Label>(u"txtGJ_ID");  // its code, not shown
  ui::Label& Label7 = add<ui::Label>(u"Label7", u"进站时间：");
  ui::TextBox& txtYear_2 = add<ui::TextBox>(u"txtYear_2");
  ui::Label& Label8 = add<ui::Label>(u"Label8", u"预计出站时间：");
  ui::TextBox& txtYear_3 = add<ui::TextBox>(u"txtYear_3");

 protected:
  void fill_lists() override { fill_sex_list(); }
  void btnInfo_Click() override;
};

}  // namespace general
