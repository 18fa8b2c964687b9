#pragma once
// Bookmarks(name).Range.Text: reading and replacing the content between a
// bookmark's start and end marks. The marks stay around the new text, so
// the bookmark keeps its name and reads back what was written.

#include <vector>

#include "platform/document/document_tree.h"
#include "platform/text/text.h"

namespace document {

// The range's text as Word reads it: a bookmark that reaches past a cell's
// last paragraph mark ends with the cell's end mark Chr(13) Chr(7), one that
// ends inside a paragraph does not.
text::Text read_bookmark(const DocumentTree& tree, const BookmarkMarks& marks);

// Replaces the range's content. The new text takes the run formatting of
// the text it replaces (or of the run before an empty bookmark); Chr(13)
// starts a new paragraph with the same paragraph formatting. A range that
// starts and ends in different cells (or on either side of a table's edge)
// takes the text where it starts; the rest it covers is emptied, a table it
// covers in part keeping its rows and cells, and the range then holds just
// the new text. Raises an
// error naming the bookmark when its range cannot take the text; the tree
// is unchanged then.
void write_bookmark(DocumentTree& tree, const BookmarkMarks& marks, text::TextView value,
                    text::TextView name);

// True when the range holds runs and every one of them is hidden text
// (w:vanish): its text is kept but not printed.
bool bookmark_hidden(const DocumentTree& tree, const BookmarkMarks& marks);

// Makes the range's text hidden: w:vanish on each of its runs, or, for a
// range without runs, an empty hidden run between marks that then stand
// after the other marks beside them (so no neighbouring bookmark takes the
// hidden formatting, and what is written later does). Returns whether
// anything changed.
bool hide_bookmark(DocumentTree& tree, const BookmarkMarks& marks);

// True when the whole range lies inside one content control's content.
bool bookmark_inside_control(const DocumentTree& tree, const BookmarkMarks& marks);

// The content controls whose content holds a mark of the range, innermost
// first: what they show changes when the range is written.
std::vector<pugi::xml_node> controls_holding(const DocumentTree& tree, const BookmarkMarks& marks);

}  // namespace document
