#pragma once
// Rows the form gives a height (w:trHeight) are drawn at least that high:
// once the text is laid out, a lower row gets the difference as padding in
// its cells, placed as each cell's vertical alignment places its text.
// Done on a fresh rendering, and again on the page the view shows after its
// changed blocks were brought up to date in place.

#include <vector>

class QTextDocument;
class QTextTable;

namespace host {

// The padding every table cell has on each side.
constexpr double table_cell_padding = 3;

struct RowMinimum {
  int table = 0;  // which table of the document, in document order (nested ones after their cell)
  int row = 0;
  double min_px = 0;
};

// The document's tables in document order.
std::vector<QTextTable*> tables_in_order(const QTextDocument& doc);

// Pads the rows of `rows` as laid out `width` pixels wide; cells whose
// padding is already right are left alone, and a document laid out at that
// width already is not laid out again: an up-to-date page costs no layout.
void fit_row_heights(QTextDocument& doc, const std::vector<RowMinimum>& rows, double width);

}  // namespace host
