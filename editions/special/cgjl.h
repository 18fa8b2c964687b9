#pragma once
// CGJL: one row of the awards section (Mtype 1, "获科技奖励情况") or of the
// honours section (Mtype 2, "获荣誉称号情况"). The row's month goes to its
// entry label, the approving body, the award's or title's name and its
// grade to S_<Num+1> .. S_<Num+3>, the same in both modes.
//
// The mode sets the window caption, the captions beside the second and
// third boxes, the message for an empty approving body and the way-point,
// anew on every Load. A mode the form does not use keeps the texts below
// (those of the awards), has no message for an empty approving body (the
// focus still moves there) and no way-point: OK and Clear save and leave
// the selection where it was; Close goes to the awards' way-point.

#include <cstdint>

#include "dialogs/entry_dialog.h"

namespace special {

class CGJL : public dialogs::EntryDialog {
 public:
  CGJL();

  // The mode: 1 awards, 2 honours (the opener sets it between Num and the label).
  std::int16_t Mtype = 0;
  // The entry label of the row.
  automation::Ref<automation::Object>& SJ_Object = entry_label;

  ui::Label& Label1 = add<ui::Label>(u"Label1", u"时    间：");
  ui::ComboBox& Combo1 = add<ui::ComboBox>(u"Combo1");
  ui::Label& Label5 = add<ui::Label>(u"Label5", u"年");
  ui::ComboBox& Combo2 = add<ui::ComboBox>(u"Combo2");
  ui::Label& Label6 = add<ui::Label>(u"Label6", u"月");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"批准单位：");
  ui::TextBox& txtCGJL_PZDW = add<ui::TextBox>(u"txtCGJL_PZDW");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"奖励名称：");
  ui::TextBox& txtCGJL_JLMC = add<ui::TextBox>(u"txtCGJL_JLMC");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"等    级：");
  ui::TextBox& txtCGJL_DJ = add<ui::TextBox>(u"txtCGJL_DJ");
  ui::Button& btnAdd = add<ui::Button>(u"btnAdd", u"确定");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"清除");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");

  int mode() const override { return Mtype; }
  std::optional<text::Text> close_way_point() const override;

 protected:
  void on_load() override;

 private:
  void btnAdd_Click();

  // The mode's message for an empty approving body; none outside the two modes.
  text::Text missing_body_message_;
};

}  // namespace special
