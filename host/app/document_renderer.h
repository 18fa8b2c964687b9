#pragma once
// Turns the main part of a .docx (word/document.xml) into a text document the
// view shows: paragraphs with their run formatting, fonts and alignment,
// tables with their own lines, column widths and row heights, as wide as the
// page's text, and the form's content controls as clickable areas, each
// with the caption the form gives it. Pictures, headers and footers are not
// drawn: a note in their place points to the print preview.
//
// A plain-text (or other non-rich) content control with a name becomes a
// control area, a check-box control a box that toggles, and a rich-text
// control holding a bookmark a free-text area for that bookmark.

#include <functional>

#include <pugixml.hpp>

#include "host/app/rendered_document.h"
#include "host/app/style_sheet.h"

namespace host {

struct RenderOptions {
  // Whether a click on the named control does something (it has a binding).
  // One that does nothing is drawn as plain text. Unset: every one does.
  std::function<bool(const QString& control)> control_acts;
  // Whether the rows the form gives a height are fitted to it (a layout of
  // the whole document). The window leaves that to the page it shows, when
  // it only brings that page up to date (document_patch.h).
  bool fit_row_heights = true;
};

// `styles` is the document's style sheet (word/styles.xml), if it has one.
RenderedDocument render_document(const pugi::xml_document& main_part, const StyleSheet& styles = {},
                                 const RenderOptions& options = {});

}  // namespace host
