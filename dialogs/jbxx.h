#pragma once
// JBXX, "基本信息": the applicant's basic information in both editions'
// forms. The trimmed name goes to the label lblName (the section's entry
// area), the sex as shown to S_3008_1 and as its code to S_3008, then the
// edition's own bookmarks; the way-point is WP_4. Codes come from the
// picker, which writes them into this dialog's boxes and labels.
//
// This class holds what both editions' dialogs share: the name, sex,
// identity card and ethnic group controls, the three buttons, the first
// three fields and the ethnic group's picker. Each edition's JBXX
// (editions/<edition>/jbxx.h) adds its dates and other controls, its lists,
// its layout, the rest of its fields and its checks.

#include <cstdint>
#include <vector>

#include "dialogs/section_dialog.h"

namespace dialogs {

class JbxxDialog : public SectionDialog {
 public:
  ui::Label& Label1 = add<ui::Label>(u"Label1");  // "姓名：", the edition's caption
  ui::TextBox& txtName = add<ui::TextBox>(u"txtName");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"性别：");
  ui::ComboBox& cboSex = add<ui::ComboBox>(u"cboSex");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"身份证号：");
  ui::TextBox& txtIDCard = add<ui::TextBox>(u"txtIDCard");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"民族：");
  ui::TextBox& txtMZ = add<ui::TextBox>(u"txtMZ");  // the ethnic group's name, from the picker only
  ui::Button& CommandButton2 = add<ui::Button>(u"CommandButton2", u"↑");
  ui::Label& txtMZ_ID = add<ui::Label>(u"txtMZ_ID");  // its code, not shown
  ui::Button& btnInfo = add<ui::Button>(u"btnInfo", u"确定");
  ui::Button& CommandButton3 = add<ui::Button>(u"CommandButton3", u"清除");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");

 protected:
  explicit JbxxDialog(text::TextView name_caption);

  // The fields in writing order: lblName, S_3008_1, S_3008, then `more`.
  void describe_basic_information(std::vector<Field> more, OnError load_errors);

  // OK: the edition's checks in their order, then commit_fields().
  virtual void btnInfo_Click() = 0;

  // "男", "女", at "男".
  void fill_sex_list();

  // Writes the picker request itself (kind, name and code receivers) and
  // shows the picker on top of this dialog.
  void pick(std::int16_t kind, ui::Control& name_to, ui::Control& code_to);

  // A box the picker fills. Written as it stands, except that the entry
  // marker a cleared pick leaves in it is not written: a cleared pick is
  // an empty field in the document.
  static Field picked_text_of(Place place, ui::TextBox& box);
  // The box's text without that marker, trimmed.
  static text::Text picked_text(const ui::TextBox& box);
};

}  // namespace dialogs
