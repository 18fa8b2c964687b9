#pragma once
// Tables(i).Rows(r).Cells(c).Range.Text over the tree's top-level tables.

#include <pugixml.hpp>

#include "platform/document/document_tree.h"
#include "platform/text/text.h"

namespace document {

// The cell element, or null when the table, row or cell does not exist
// (numbers are 1-based).
pugi::xml_node find_cell(DocumentTree& tree, int table, int row, int cell);

// The cell's text: its paragraphs joined by Chr(13), ending with Chr(13) Chr(7).
text::Text read_cell(const DocumentTree& tree, pugi::xml_node cell);

// Replaces the cell's content with the text (Chr(13) separates paragraphs),
// keeping the cell's and the first paragraph's properties and the first
// run's formatting. Bookmarks inside the cell are kept around the new text.
void write_cell(DocumentTree& tree, pugi::xml_node cell, text::TextView value);

}  // namespace document
