#include "editions/general/jl.h"

namespace general {

using namespace dialogs::fields;
using text::Text;
using text::TextView;

namespace {

// The rows of the form: lblJL_32, lblJL_36, … lblJL_68.
bool names_a_row(std::int16_t m) { return m >= 32 && m <= 68 && m % 4 == 0; }

Text row_label(std::int16_t m) { return u"lblJL_" + text::number(m); }

}  // namespace

JL::JL() : dialogs::SectionDialog(u"JL", u"主要研究工作经历") {
  layout()
      .row(&Label1, {&txtJL_QZNY})
      .row(&Label2, {&txtJL_DW})
      .row(&Label3, {&txtJL_YJNR})
      .row(&Label4, {&txtJL_XMFG});
  add_entry_buttons(btnAdd, Command1, btnClose, [this] { btnAdd_Click(); });
  txtJL_YJNR.set_multi_line(5);

  describe({.fields = {
                // The period is written as typed; Clear puts the entry marker
                // into the box and the label shows it.
                text_of(label_through([this] { return GetLabel(label_number()); },
                                      [this](TextView period) {
                                        txtJL_QZNY.set_text(period);
                                        SetLabel(label_number());
                                      }),
                        txtJL_QZNY, Spaces::kept),
                text_of(numbered_bookmark(u"S_30", 0), txtJL_DW),
                text_of(numbered_bookmark(u"S_30", 1), txtJL_YJNR),
                text_of(numbered_bookmark(u"S_30", 2), txtJL_XMFG),
            }});
}

long long JL::base_number() const {
  const auto value = text::parse_integer(JLNum);
  if (!value) automation::raise(automation::error::type_mismatch, u"行号不是数字：" + JLNum);
  return *value;
}

std::int16_t JL::label_number() const { return static_cast<std::int16_t>(base_number() - 1); }

Text JL::GetLabel(std::int16_t m) { return names_a_row(m) ? document_caption(row_label(m)) : Text(); }

void JL::SetLabel(std::int16_t m) {
  if (names_a_row(m)) set_document_caption(row_label(m), txtJL_QZNY.text());
}

void JL::btnAdd_Click() {
  // The period is free text: only required.
  if (text::is_blank(txtJL_QZNY.text())) return check_failed(u"请填写主要研究工作经历！", &txtJL_QZNY);
  commit_fields();
}

}  // namespace general
