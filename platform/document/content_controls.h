#pragma once
// Named content controls: a plain-text control is a label whose caption is
// its content's text; a w14 check-box control is a check box whose value is
// its checked state, shown as ☒ or ☐.

#include <pugixml.hpp>

#include "platform/document/document.h"
#include "platform/document/document_tree.h"

namespace document {

ControlKind control_kind(const DocumentTree& tree, pugi::xml_node sdt);

// The text the control shows; a block-level control's paragraphs are joined
// by Chr(13).
text::Text control_caption(const DocumentTree& tree, pugi::xml_node sdt);
// Replaces the shown text, keeping the first run's formatting, and ends a
// placeholder display (the text then takes the control's own formatting,
// not the placeholder's style). In a control inside a paragraph, Chr(13)
// becomes a line break.
void set_control_caption(DocumentTree& tree, pugi::xml_node sdt, text::TextView caption);

bool checkbox_value(const DocumentTree& tree, pugi::xml_node sdt);
void set_checkbox_value(DocumentTree& tree, pugi::xml_node sdt, bool ticked);

}  // namespace document
