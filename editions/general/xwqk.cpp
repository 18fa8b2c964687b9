#include "editions/general/xwqk.h"

#include "macroform/entry_marker.h"

namespace general {

using namespace dialogs::fields;
using text::Text;

XWQK::XWQK() : dialogs::SectionDialog(u"XWQK", u"学位情况") {
  layout()
      .headings({&Label1, &Label2, &Label3, &Label4})
      .grid_row(&Label5, {&txtXS_NY, &txtXS_DW, &txtXS_ZY, &txtXS_DS})
      .grid_row(&Label6, {&txtSS_NY, &txtSS_DW, &txtSS_ZY, &txtSS_DS})
      .grid_row(&Label7, {&txtBS_NY, &txtBS_DW, &txtBS_ZY, &txtBS_DS})
      .buttons({&btnInfo, &CommandButton1, &btnClose});
  set_default_button(btnInfo);
  set_start_position(ui::StartPosition::windows_default);
  // Each column as wide as what it usually holds.
  const int widths[] = {10, 20, 14, 10};
  for (const ui::Row& row : layout().rows())
    for (std::size_t column = 0; row.in_grid && row.caption && column < row.items.size(); ++column)
      static_cast<ui::TextBox*>(row.items[column])->set_width_chars(widths[column]);

  describe({.fields = {
                // The label shows the entry marker while the bachelor's
                // year and month is blank.
                text_of(document_label(u"lblXWQK"), txtXS_NY).written_as([this] {
                  return text::is_blank(txtXS_NY.text()) ? Text(macroform::entry_marker) : text::trim(txtXS_NY.text());
                }),
                text_of(bookmark(u"S_3021"), txtXS_DW),
                text_of(bookmark(u"S_3022"), txtXS_ZY),
                text_of(bookmark(u"S_3023"), txtXS_DS),
                text_of(bookmark(u"S_3024"), txtSS_NY),
                text_of(bookmark(u"S_3025"), txtSS_DW),
                text_of(bookmark(u"S_3026"), txtSS_ZY),
                text_of(bookmark(u"S_3027"), txtSS_DS),
                text_of(bookmark(u"S_3028"), txtBS_NY),
                text_of(bookmark(u"S_3029"), txtBS_DW),
                text_of(bookmark(u"S_3030"), txtBS_ZY),
                text_of(bookmark(u"S_3031"), txtBS_DS),
            },
            .load_errors = macroform::OnError::stop});

  // Nothing to check.
  btnInfo.on_click = [this] { commit_fields(); };
  CommandButton1.on_click = [this] { clear_fields(); };
  btnClose.on_click = [this] { close(); };
}

}  // namespace general
