#pragma once
// Turns the main part of a .docx (word/document.xml) into a text document the
// view shows: paragraphs with their run formatting and alignment, tables with
// borders, and the form's content controls as clickable areas.
//
// A plain-text (or other non-rich) content control with a name becomes a
// control area, a check-box control a box that toggles, and a rich-text
// control holding a bookmark a free-text area for that bookmark.

#include <pugixml.hpp>

#include "host/app/rendered_document.h"
#include "host/app/style_sheet.h"

namespace host {

// `styles` is the document's style sheet (word/styles.xml), if it has one.
RenderedDocument render_document(const pugi::xml_document& main_part, const StyleSheet& styles = {});

}  // namespace host
