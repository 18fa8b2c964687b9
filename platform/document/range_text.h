#pragma once
// The text of document content as Word's Range.Text gives it: runs' text,
// Chr(9) for tabs, Chr(11) for line breaks, Chr(12) for page breaks, Chr(14)
// for column breaks, Chr(2) for footnote and endnote references, Chr(13) for
// each paragraph mark,
// Chr(13) Chr(7) for the end of a cell (the mark of its last paragraph) and
// for the end of a row. A range holds a cell's end mark only when it reaches
// past that last paragraph's mark. Property elements, deleted
// text, field codes and the text of pictures and text boxes are not part of it.

#include <pugixml.hpp>

#include "platform/document/wordml.h"
#include "platform/text/text.h"

namespace document {

// Text from just after `from` to just before `to` (document order). When
// `to` does not follow `from`, the text up to the end of the document.
text::Text text_between(const wordml::Names& n, pugi::xml_node from, pugi::xml_node to);

// The text of an element's content, including the marks its end gives
// (a paragraph ends with Chr(13), a cell with Chr(13) Chr(7)).
text::Text text_of(const wordml::Names& n, pugi::xml_node element);

// The last paragraph of a cell (or of a block-level control's content),
// looking inside block-level controls; null when the content ends with a
// table.
pugi::xml_node cell_end_paragraph(const wordml::Names& n, pugi::xml_node container);

}  // namespace document
