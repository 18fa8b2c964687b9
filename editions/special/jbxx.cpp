#include "editions/special/jbxx.h"

#include "dialogs/date_lists.h"
#include "dialogs/date_texts.h"
#include "picker/basic_info.h"

namespace special {

using namespace dialogs::fields;
using dialogs::Field;
using text::Text;
using text::TextView;

namespace {

// The stay's year lists start here; the birth year list at 1960.
constexpr int first_stay_year = 2000;
// The exit and extension year lists reach this far beyond the current year.
constexpr int years_ahead = 5;

const std::vector<Text>& parties() {
  static const std::vector<Text> list = {u"",           u"中国共产党",   u"中国国民党革命委员会", u"中国民主同盟",
                                         u"中国民主建国会", u"中国民主促进会", u"中国农工民主党",       u"中国致公党",
                                         u"九三学社",     u"台湾民主自治同盟", u"群众"};
  return list;
}

// A month kept as yyyy-mm and chosen from a year and a month list; a stored
// month that is not empty sets both lists (each keeps its item when its
// piece is none of its items).
Field month_of(dialogs::Place place, ui::ComboBox& year, ui::ComboBox& month) {
  return Field{
      .place = std::move(place),
      .value = [&year, &month] { return dialogs::month_text(year, month); },
      .load = [&year, &month](TextView stored) {
        if (!stored.empty()) dialogs::set_lists_from_date_text(stored, {&year, &month});
      },
  };
}

bool is_date(TextView t) { return dialogs::parse_date(t).has_value(); }

}  // namespace

JBXX::JBXX() : dialogs::JbxxDialog(u"姓名：") {
  txtName.set_max_length(10);
  layout()
      .row(&Label1, {&txtName})
      .row(&Label2, {&cboSex})
      .row(&Label3, {&Combo1, &Label16, &Combo2, &Label17, &Combo3, &Label18})
      .row(&Label5, {&txtDP})
      .row(&Label6, {&txtMZ, &CommandButton2, &txtMZ_ID})
      .row(&Label4, {&txtIDCard})
      .row(&Label25, {&txtZCJRCXMCH})
      .row(&Label7, {&Label10, &Combo4, &Label19, &Combo5, &Label20})
      .row(&Label8, {&Label14, &Combo6, &Label21, &Combo7, &Label22})
      .row(&Label9, {&Label15, &Combo8, &Label23, &Combo9, &Label24})
      .row(&Label11, {&txtYJXK, &Command1})
      .row(&Label12, {&txtLDZ, &Command2})
      .row(&Label13, {&txtGZZ, &Command3})
      .buttons({&btnInfo, &CommandButton3, &btnClose});

  describe_basic_information(
      {
          Field{.place = bookmark(u"S_3009"),
                .value = [this] { return birth_date(); },
                .load =
                    [this](TextView stored) {
                      if (stored.empty()) return;
                      Combo1.select_text(text::mid(stored, 1, 4));
                      Combo2.select_text(text::mid(stored, 6, 2));
                      Combo3.select_text(text::mid(stored, 9, 2));
                    }},
          text_of(bookmark(u"S_3012"), txtIDCard),
          text_of(bookmark(u"S_3192"), txtZCJRCXMCH),
          choice_of(bookmark(u"S_3011"), txtDP),
          picked_text_of(bookmark(u"S_3010_1"), txtMZ),
          caption_of(bookmark(u"S_3010"), txtMZ_ID),
          month_of(bookmark(u"S_3013"), Combo4, Combo5),
          month_of(bookmark(u"S_3014"), Combo6, Combo7),
          month_of(bookmark(u"S_3015"), Combo8, Combo9).written_as([this] { return extension_month(); }),
          picked_text_of(bookmark(u"S_3016"), txtYJXK),
          picked_text_of(bookmark(u"S_3017"), txtLDZ),
          picked_text_of(bookmark(u"S_3018"), txtGZZ),
      },
      macroform::OnError::skip_silently);

  Command1.on_click = [this] { pick_discipline(); };
  Command2.on_click = [this] { pick_unit(2, txtLDZ); };
  Command3.on_click = [this] { pick_unit(3, txtGZZ); };
}

void JBXX::fill_lists() {
  const int year = dialogs::current_year();
  for (ui::ComboBox* list : {&Combo4, &Combo6, &Combo8}) list->add_item(u"");
  dialogs::add_years(Combo1, dialogs::first_list_year, year);
  dialogs::add_years(Combo4, first_stay_year, year);
  for (ui::ComboBox* list : {&Combo6, &Combo8}) dialogs::add_years(*list, first_stay_year, year + years_ahead);
  for (ui::ComboBox* list : {&Combo5, &Combo7, &Combo9}) list->add_item(u"");
  for (ui::ComboBox* list : {&Combo2, &Combo5, &Combo7, &Combo9}) dialogs::add_two_digit(*list, 1, 12);
  dialogs::add_two_digit(Combo3, 1, 31);
  fill_sex_list();
  txtDP.set_items(parties());
  for (ui::ComboBox* list : {&Combo1, &Combo2, &Combo3, &Combo4, &Combo5, &Combo6, &Combo7, &Combo8, &Combo9, &txtDP})
    list->set_list_index(0);
}

Text JBXX::birth_date() const { return Combo1.text() + u"-" + Combo2.text() + u"-" + Combo3.text(); }

bool JBXX::extension_chosen() const { return !Combo8.text().empty() || !Combo9.text().empty(); }

Text JBXX::extension_month() const { return extension_chosen() ? dialogs::month_text(Combo8, Combo9) : Text(); }

void JBXX::btnInfo_Click() {
  if (text::is_blank(txtName.text())) return check_failed(u"请填写姓名！", &txtName);
  if (Combo1.text().empty() && Combo2.text().empty() && Combo3.text().empty())
    return check_failed(u"请填写出生日期！（如：1981-11-02）", &Combo3);
  if (!is_date(birth_date())) return check_failed(u"出生日期格式不正确！（如：1981-11-02）！", &Combo3);
  const Text id_card = text::trim(txtIDCard.text());
  if (id_card.empty()) return check_failed(u"请填写身份证号！", &txtIDCard);
  // A number of 15 characters or fewer is not compared with the birth date.
  if (id_card.size() > 15 && !text::contains(id_card, text::remove_all(birth_date(), u"-")))
    return check_failed(u"身份证号格式不对！", &txtIDCard);

  const Text entry = dialogs::month_text(Combo4, Combo5);
  if (Combo4.text().empty() && Combo5.text().empty())
    return check_failed(u"请填写进站时间！（如：1981-01）", &Combo4);
  if (!is_date(entry)) return check_failed(u"进站时间格式不正确！（如：1981-01）", &Combo4);
  const Text exit = dialogs::month_text(Combo6, Combo7);
  if (Combo6.text().empty() && Combo7.text().empty())
    return check_failed(u"请填写规定出站时间！（如：1981-01）", &Combo6);
  if (!is_date(exit)) return check_failed(u"规定出站时间格式不正确！（如：1981-01）", &Combo6);
  if (dialogs::days_between(entry, exit).value_or(0) <= 0) return check_failed(u"规定出站时间要晚于进站时间！", &Combo6);

  if (extension_chosen()) {
    const Text extension = extension_month();
    if (!is_date(extension)) return check_failed(u"延长在站时间格式不正确！（如：1981-01）", &Combo8);
    if (dialogs::days_between(exit, extension).value_or(0) <= 0)
      return check_failed(u"延长在站时间要晚于规定出站时间！", &Combo8);
  }
  commit_fields();
}

void JBXX::pick_discipline() {
  // The mobile station names no second-level discipline: the picker's
  // reset of the one a form's own discipline picking named last must not
  // reach that section of the document.
  automation::Ref<automation::Object> none;
  MyConnDb().Set_Sid(none, none);
  Text kind = u"5";
  automation::Ref<automation::Object> station(&txtYJXK);
  MyConnDb().SetInfoTpye(kind, station, station);
  picker::show_basic_info();
}

void JBXX::pick_unit(std::int16_t unit_kind, ui::TextBox& unit) {
  MyConnDb().Set_Dwlx(unit_kind);
  pick(1, unit, unit);
}

}  // namespace special
