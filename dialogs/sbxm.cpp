#include "dialogs/sbxm.h"

namespace dialogs {

using namespace fields;
using text::Text;

SbxmDialog::SbxmDialog() : SectionDialog(u"SBXM", u"申报项目信息") {
  set_default_button(Command1);
  Command1.on_click = [this] { Command1_Click(); };
  Command2.on_click = [this] { clear_fields(); };
  Command3.on_click = [this] { close(); };
}

ui::TickBox& SbxmDialog::tick_box(const char16_t* name, const char16_t* caption) {
  ui::TickBox& box = add<ui::TickBox>(name, caption);
  box.set_caption_left(true);
  return box;
}

void SbxmDialog::describe_project(std::vector<ui::TickBox*> sources, ui::TextBox& funding, std::vector<Field> more) {
  sources_ = std::move(sources);
  funding_ = &funding;
  std::vector<ui::TickBox*> boxes = {&Check_4003, &Check_4004, &Check_4005};
  boxes.insert(boxes.end(), sources_.begin(), sources_.end());

  Description d{.fields = {text_of(document_label(u"SBXM_ZN"), Text_4001), text_of(bookmark(u"S_4002"), Text_4002)},
                .load_errors = OnError::stop};
  // A box's number is its bookmark's: Check_4003 fills S_4003 and S_4003_1.
  auto bookmark_of = [](const ui::TickBox* box, const char16_t* suffix) {
    return bookmark(u"S_" + box->name().substr(Text(u"Check_").size()) + suffix);
  };
  for (ui::TickBox* box : boxes) d.fields.push_back(state_of(bookmark_of(box, u""), *box));
  for (ui::TickBox* box : boxes) d.fields.push_back(mark_of(bookmark_of(box, u"_1"), *box));
  d.fields.push_back(text_of(bookmark(u"S_" + funding.name().substr(Text(u"Text_").size())), funding));
  for (Field& f : more) d.fields.push_back(std::move(f));
  describe(std::move(d));
}

void SbxmDialog::Command1_Click() {
  if (project_checks_pass() && edition_checks_pass()) commit_fields();
}

bool SbxmDialog::project_checks_pass() {
  auto none_ticked = [](const std::vector<ui::TickBox*>& boxes) {
    for (const ui::TickBox* box : boxes)
      if (box->is_ticked()) return false;
    return true;
  };
  const struct {
    bool fails;
    const char16_t* message;
    ui::Control* focus;
  } checks[] = {
      {text::is_blank(Text_4001.text()), u"请填写中文名称！", &Text_4001},
      {text::is_blank(Text_4002.text()), u"请填写英文名称！", &Text_4002},
      {none_ticked({&Check_4003, &Check_4004, &Check_4005}), u"请选择研究类别！", &Check_4003},
      {none_ticked(sources_), u"请选择项目来源！", sources_.front()},
      {text::is_blank(funding_->text()), u"请填写研究经费来源及数额！", funding_},
  };
  for (const auto& c : checks)
    if (c.fails) {
      check_failed(c.message, c.focus);
      return false;
    }
  return true;
}

}  // namespace dialogs
