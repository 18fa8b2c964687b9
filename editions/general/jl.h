#pragma once
// JL, "主要研究工作经历": one row of the research work history. The opener
// gives the row as JLNum, the decimal text of the number its macro passed:
// the row's label is lblJL_<JLNum - 1> (ten rows, 32, 36, … 68), which
// shows the period as typed; the unit, research content and role in the
// project go to "S_30" + JLNum, + (JLNum + 1) and + (JLNum + 2).
//
// Load stops at its first failing step; the error reaches the opener.

#include <cstdint>

#include "dialogs/section_dialog.h"

namespace general {

class JL : public dialogs::SectionDialog {
 public:
  JL();

  // The row's number as decimal text, set by the opener.
  text::Text JLNum;

  ui::Label& Label1 = add<ui::Label>(u"Label1", u"起止年月：");
  ui::TextBox& txtJL_QZNY = add<ui::TextBox>(u"txtJL_QZNY");
  ui::Label& Label2 = add<ui::Label>(u"Label2", u"单位：");
  ui::TextBox& txtJL_DW = add<ui::TextBox>(u"txtJL_DW");
  ui::Label& Label3 = add<ui::Label>(u"Label3", u"研究内容：");
  ui::TextBox& txtJL_YJNR = add<ui::TextBox>(u"txtJL_YJNR");
  ui::Label& Label4 = add<ui::Label>(u"Label4", u"项目分工：");
  ui::TextBox& txtJL_XMFG = add<ui::TextBox>(u"txtJL_XMFG");
  ui::Button& btnAdd = add<ui::Button>(u"btnAdd", u"添加");
  ui::Button& Command1 = add<ui::Button>(u"Command1", u"清除");
  ui::Button& btnClose = add<ui::Button>(u"btnClose", u"关闭");

 protected:
  long long base_number() const override;

 private:
  void btnAdd_Click();
  // The row's label number: JLNum's value minus 1.
  std::int16_t label_number() const;
  // The caption of lblJL_<m>; the empty text when m names no row.
  text::Text GetLabel(std::int16_t m);
  // lblJL_<m> shows txtJL_QZNY as typed; nothing when m names no row.
  void SetLabel(std::int16_t m);
};

}  // namespace general
