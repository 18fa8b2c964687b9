#include "dialogs/jbxx.h"

#include "macroform/entry_marker.h"
#include "picker/basic_info.h"
#include "picker/module1.h"

namespace dialogs {

using namespace fields;
using text::Text;
using text::TextView;

namespace {

// The code S_3008 keeps beside the sex as shown.
Text sex_code(TextView sex) {
  if (sex == u"男") return u"1";
  if (sex == u"女") return u"2";
  return {};
}

}  // namespace

JbxxDialog::JbxxDialog(TextView name_caption) : SectionDialog(u"JBXX", u"基本信息") {
  Label1.set_caption(name_caption);
  txtIDCard.set_max_length(18);
  txtMZ.set_enabled(false);
  txtMZ_ID.set_color(ui::TextColor::button_face);
  set_default_button(btnInfo);

  btnInfo.on_click = [this] { btnInfo_Click(); };
  CommandButton3.on_click = [this] { clear_fields(); };
  btnClose.on_click = [this] { close(); };
  CommandButton2.on_click = [this] { pick(2, txtMZ, txtMZ_ID); };
}

void JbxxDialog::describe_basic_information(std::vector<Field> more, OnError load_errors) {
  std::vector<Field> all = {
      text_of(document_label(u"lblName"), txtName),
      choice_of(bookmark(u"S_3008_1"), cboSex, Spaces::kept),
      Field{.place = bookmark(u"S_3008"), .value = [this] { return sex_code(cboSex.text()); }},
  };
  for (Field& f : more) all.push_back(std::move(f));
  describe({.fields = std::move(all), .load_errors = load_errors});
}

void JbxxDialog::fill_sex_list() {
  cboSex.set_items({u"男", u"女"});
  cboSex.set_list_index(0);
}

void JbxxDialog::pick(std::int16_t kind, ui::Control& name_to, ui::Control& code_to) {
  picker::Module1& request = picker::module1();
  request.PickInfoType = kind;
  request.PickTarget = automation::Ref<automation::Object>(&name_to);
  request.PickTargetId = automation::Ref<automation::Object>(&code_to);
  picker::show_basic_info();
}

Text JbxxDialog::picked_text(const ui::TextBox& box) { return text::trim(text::remove_all(box.text(), macroform::entry_marker)); }

Field JbxxDialog::picked_text_of(Place place, ui::TextBox& box) {
  return text_of(std::move(place), box, Spaces::kept).written_as([&box] {
    return text::remove_all(box.text(), macroform::entry_marker);
  });
}

}  // namespace dialogs
