#pragma once
// Named content controls: a plain-text control is a label whose caption is
// its content's text; a w14 check-box control is a check box whose value is
// its checked state, shown as ☒ or ☐.

#include <vector>

#include <pugixml.hpp>

#include "platform/document/document.h"
#include "platform/document/document_tree.h"

namespace document {

ControlKind control_kind(const DocumentTree& tree, pugi::xml_node sdt);

// The text the control shows (of a split label, its first piece, see
// label_pieces); a block-level control's paragraphs are joined by Chr(13).
text::Text control_caption(const DocumentTree& tree, pugi::xml_node sdt);
// Replaces the shown text (of all its pieces, see label_pieces), keeping the
// first run's formatting, and ends a
// placeholder display (the text then takes the control's own formatting,
// not the placeholder's style). In a control inside a paragraph, Chr(13)
// becomes a line break.
void set_control_caption(DocumentTree& tree, pugi::xml_node sdt, text::TextView caption);

// LibreOffice 7.4 saves a named check box as an untyped control that
// carries the name and holds the box: the check boxes inside such a wrapper
// (none for any other control). The name means the box only when there is
// exactly one: LibreOffice wraps every box of a paragraph into one control
// named after one of them.
std::vector<pugi::xml_node> boxes_in_wrapper(const DocumentTree& tree, pugi::xml_node sdt);

// LibreOffice 7.4 also saves a plain-text control holding any CJK text as
// several adjacent controls of one alias (and no tag): the first holds the
// whole text, each further one a piece of it followed by the whole text
// again ("林书远" becomes 林书远 | 林书远林书远 | 林书远, and every further
// save multiplies them). The pieces of the label `sdt` names, itself
// first. Reading takes the first; writing makes them one control again.
std::vector<pugi::xml_node> label_pieces(const DocumentTree& tree, pugi::xml_node sdt);

bool checkbox_value(const DocumentTree& tree, pugi::xml_node sdt);
void set_checkbox_value(DocumentTree& tree, pugi::xml_node sdt, bool ticked);

// Takes the control (all its pieces, see label_pieces) with its text out of
// the document; bookmarks that lay in it stay where it was. Of a wrapper
// LibreOffice put around a check box only the box goes: the paragraph it
// wrapped (the caption, the bookmark beside the box) stays.
void remove_control(DocumentTree& tree, pugi::xml_node sdt);

}  // namespace document
