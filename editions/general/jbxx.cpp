#include "editions/general/jbxx.h"

#include "dialogs/date_texts.h"

namespace general {

using namespace dialogs::fields;
using text::Text;

JBXX::JBXX() : dialogs::JbxxDialog(u"姓    名：") {
  txtGJ.set_enabled(false);
  txtGJ_ID.set_color(ui::TextColor::button_face);
  layout()
      .row(&Label1, {&txtName})
      .row(&Label2, {&cboSex})
      .row(&Label3, {&txtYear_1})
      .row(&Label4, {&txtIDCard})
      .row(&Label5, {&txtGJ, &CommandButton1, &txtGJ_ID})
      .row(&Label6, {&txtMZ, &CommandButton2, &txtMZ_ID})
      .row(&Label7, {&txtYear_2})
      .row(&Label8, {&txtYear_3})
      .buttons({&btnInfo, &CommandButton3, &btnClose});

  // The dates are kept as typed; the birth date trimmed.
  describe_basic_information(
      {
          text_of(bookmark(u"S_3009"), txtYear_1),
          text_of(bookmark(u"S_3010"), txtIDCard),
          picked_text_of(bookmark(u"S_3011_1"), txtGJ),
          caption_of(bookmark(u"S_3011"), txtGJ_ID),
          picked_text_of(bookmark(u"S_3012_1"), txtMZ),
          caption_of(bookmark(u"S_3012"), txtMZ_ID),
          text_of(bookmark(u"S_3013"), txtYear_2, Spaces::kept),
          text_of(bookmark(u"S_3014"), txtYear_3, Spaces::kept),
      },
      macroform::OnError::stop);

  CommandButton1.on_click = [this] { pick(3, txtGJ, txtGJ_ID); };
}

void JBXX::btnInfo_Click() {
  if (text::is_blank(txtName.text())) return check_failed(u"请填写姓名！", &txtName);
  if (text::is_blank(txtYear_1.text())) return check_failed(u"请填写出生日期！", &txtYear_1);
  if (text::is_blank(txtIDCard.text())) return check_failed(u"请填写身份证号！", &txtIDCard);
  // A cleared pick leaves the entry marker in the box: no nationality.
  if (picked_text(txtGJ).empty()) return check_failed(u"请选择国籍！", &CommandButton1);
  const Text entry = text::trim(txtYear_2.text());
  if (entry.empty()) return check_failed(u"请填写进站时间！", &txtYear_2);
  if (!dialogs::parse_date(entry)) return check_failed(u"进站时间格式不正确！（如：1981-11-2）", &txtYear_2);
  const Text exit = text::trim(txtYear_3.text());
  if (exit.empty()) return check_failed(u"请填写预计出站时间！", &txtYear_3);
  if (!dialogs::parse_date(exit)) return check_failed(u"预计出站时间格式不正确！（如：1981-11-2）", &txtYear_3);
  if (dialogs::days_between(entry, exit).value_or(0) <= 0)
    return check_failed(u"预计出站时间要晚于进站时间！", &txtYear_3);
  commit_fields();
}

}  // namespace general
