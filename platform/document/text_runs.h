#pragma once
// Writing text into the tree: runs made from a text (tabs, line, page and
// column breaks as their elements), and paragraphs split where the text has
// a paragraph mark.

#include <vector>

#include <pugixml.hpp>

#include "platform/document/document_tree.h"
#include "platform/document/wordml.h"
#include "platform/text/text.h"

namespace document {

// The paragraphs of a text to be written: split at Chr(13) (Chr(13) Chr(10)
// counts as one mark); a trailing end-of-cell mark Chr(13) Chr(7) — what
// reading a cell gives — is not text and is dropped, as is any other Chr(7).
std::vector<text::Text> paragraph_pieces(text::TextView value);

// Inserts one run for `piece` (a text without paragraph marks) after
// `after` in `parent`, or as the first content of `parent` (after its
// properties) when `after` is null. The run copies `rpr` when given.
// Returns the run, or `after` when the piece is empty. Characters XML
// cannot hold (control characters without an element of their own, U+FFFE,
// U+FFFF, unpaired surrogates) are left out.
pugi::xml_node insert_run(const wordml::Names& n, pugi::xml_node parent, pugi::xml_node after,
                          text::TextView piece, pugi::xml_node rpr);

// Splits paragraph `p` after its child `after` (null: right after its
// properties): a new paragraph with a copy of `p`'s properties follows `p`
// and receives everything after the split point. A section break in the
// paragraph's properties moves with the paragraph's end.
pugi::xml_node split_paragraph(const wordml::Names& n, pugi::xml_node p, pugi::xml_node after);

// Replaces all content of a block container (a cell, a block-level
// control's content) with one paragraph per piece. The first paragraph's
// properties are kept and copied to the others; bookmark marks found in the
// old content are put back around the new text.
void fill_with_paragraphs(DocumentTree& tree, pugi::xml_node container,
                          const std::vector<text::Text>& pieces, pugi::xml_node rpr,
                          DocumentTree::MarkHolder& held);

// The first run inside an element (whose formatting new text takes), or null.
pugi::xml_node first_run_in(const wordml::Names& n, pugi::xml_node element);

// The node after which content starts: the element's properties, or null.
pugi::xml_node properties_of(pugi::xml_node element);

}  // namespace document
