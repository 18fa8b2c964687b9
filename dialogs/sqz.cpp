#include "dialogs/sqz.h"

#include "dialogs/date_texts.h"
#include "macroform/entry_marker.h"
#include "dialogs/today.h"
#include "picker/basic_info.h"

namespace dialogs {

using namespace fields;
using text::Text;
using text::TextView;

namespace {

// A part of the application date: what its bookmark holds, or today's when
// it holds nothing (as a number, no leading zero). Each part on its own.
Field date_part(const char16_t* name, ui::TextBox& box, int CalendarDate::*part) {
  return text_of(bookmark(name), box).loaded_with([&box, part](TextView stored) {
    box.set_text(stored.empty() ? text::number(today().*part) : Text(stored));
  });
}

}  // namespace

SQZ::SQZ() : SectionDialog(u"SQZ", u"申请者信息") {
  layout()
      .row(&Label1, {&txtUserName, &Label2, &txtID})
      .row(&Label3, {&txtSZDW, &CommandButton3})
      .row(&Label4, {&txtXMMC})
      .row(&Label5, {&txtYJFX})
      .row(&Label6, {&txtTXDZ})
      .row(&Label7, {&txtZip, &Label8, &txtMail})
      .row(&Label9, {&txtTel, &Label10, &txtMobile})
      .row(&Label11, {&txtYear, &Label12, &txtMonth, &Label13, &txtDay, &Label14})
      .buttons({&CommandButton1, &CommandButton4, &CommandButton2});
  set_default_button(CommandButton1);

  txtUserName.set_max_length(sqz_edition().name_limit);
  txtID.set_max_length(5);
  txtID.set_width_chars(8);
  txtSZDW.set_enabled(false);  // filled by the picker alone
  txtZip.set_max_length(10);
  txtYear.set_max_length(4);
  txtYear.set_width_chars(4);
  txtMonth.set_max_length(2);
  txtMonth.set_width_chars(2);
  txtDay.set_max_length(2);
  txtDay.set_width_chars(2);
  deptid.set_visible(false);

  describe({
      .fields = {text_of(document_label(u"lblUserName"), txtUserName, Spaces::kept),
                 text_of(document_label(u"lblName"), txtUserName, Spaces::kept).written_only(),
                 text_of(bookmark(u"S_1002"), txtID), text_of(bookmark(u"S_1003"), txtSZDW),
                 text_of(bookmark(u"S_1004"), txtXMMC), text_of(bookmark(u"S_1005"), txtYJFX),
                 text_of(bookmark(u"S_1006"), txtTXDZ), text_of(bookmark(u"S_1007"), txtZip),
                 text_of(bookmark(u"S_1008"), txtMail), text_of(bookmark(u"S_1009"), txtTel),
                 text_of(bookmark(u"S_1010"), txtMobile), date_part(u"S_1011", txtYear, &CalendarDate::year),
                 date_part(u"S_1012", txtMonth, &CalendarDate::month), date_part(u"S_1013", txtDay, &CalendarDate::day),
                 caption_of(document_label(u"label_1014"), deptid)},
      .load_errors = OnError::skip_and_report,
      .jump_order = sqz_edition().jumps_before_saving ? JumpOrder::jump_then_save : JumpOrder::save_then_jump,
  });

  CommandButton1.on_click = [this] { CommandButton1_Click(); };
  CommandButton4.on_click = [this] { clear_fields(); };
  CommandButton2.on_click = [this] { close(); };
  CommandButton3.on_click = [this] { CommandButton3_Click(); };
}

void SQZ::CommandButton1_Click() {
  using text::contains;
  using text::is_blank;
  if (is_blank(txtUserName.text())) return check_failed(u"请填写申请者！", &txtUserName);
  if (is_blank(txtID.text())) return check_failed(u"请填写博士后全国统一编号！", &txtID);
  // The picker's own clear leaves the entry marker: no unit chosen.
  if (is_blank(txtSZDW.text()) || text::trim(txtSZDW.text()) == macroform::entry_marker)
    return check_failed(u"请选择设站单位！", &CommandButton3);
  if (is_blank(txtXMMC.text())) return check_failed(u"请填写项目名称！", &txtXMMC);
  if (is_blank(txtYJFX.text())) return check_failed(u"请填写研究方向！", &txtYJFX);
  if (is_blank(txtTXDZ.text())) return check_failed(u"请填写通讯地址！", &txtTXDZ);
  if (is_blank(txtZip.text())) return check_failed(u"请填写邮政编码！", &txtZip);
  // E-mail and fixed telephone may stay empty; the mobile is not checked.
  const Text& mail = txtMail.text();
  if (!is_blank(mail) && (!contains(mail, u"@") || !contains(mail, u".")))
    return check_failed(u"E-mail格式不正确！（如：zhangsan@example.com）", &txtMail);
  const Text& tel = txtTel.text();
  if (!is_blank(tel) && (tel.size() < 10 || !contains(tel, u"-")))
    return check_failed(u"固定电话格式不正确！（如：010-12345678）", &txtTel);
  if (is_blank(txtYear.text()) || is_blank(txtMonth.text()) || is_blank(txtDay.text()))
    return check_failed(u"请填写申请日期！", nullptr);
  if (!parse_date(text::trim(txtYear.text()) + u"-" + text::trim(txtMonth.text()) + u"-" + text::trim(txtDay.text())))
    return check_failed(u"申请日期不正确！", nullptr);
  commit_fields();
}

void SQZ::CommandButton3_Click() {
  // The picker writes the unit's name into txtSZDW and its code into deptid;
  // the unit kind is whatever the request holds.
  Text kind = u"1";
  automation::Ref<automation::Object> name(&txtSZDW), code(&deptid);
  MyConnDb().SetInfoTpye(kind, name, code);
  picker::show_basic_info();
}

}  // namespace dialogs
