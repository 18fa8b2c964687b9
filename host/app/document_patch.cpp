#include "host/app/document_patch.h"

#include <vector>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableCellFormat>

#include "host/app/row_heights.h"

namespace host {

namespace {

// Where a block stands: its table (in document order, -1 outside tables)
// and cell.
struct Place {
  int table = -1;
  int row = 0;
  int column = 0;
  bool operator==(const Place&) const = default;
};

std::vector<Place> places(const QTextDocument& doc, const std::vector<QTextTable*>& tables) {
  std::vector<Place> out;
  out.reserve(static_cast<std::size_t>(doc.blockCount()));
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    Place place;
    if (auto* table = qobject_cast<QTextTable*>(QTextCursor(b).currentFrame())) {
      for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i] == table) place.table = static_cast<int>(i);
      const QTextTableCell cell = table->cellAt(b.position());
      place.row = cell.row();
      place.column = cell.column();
    } else if (QTextCursor(b).currentFrame() != doc.rootFrame()) {
      place.table = -2;  // a frame of another kind: not compared, never patched
    }
    out.push_back(place);
  }
  return out;
}

// A cell's format is kept as the format of its first block's character
// format too: both are compared without the padding rows get to fit.
template <typename Format>
Format without_padding(Format f) {
  f.clearProperty(QTextFormat::TableCellTopPadding);
  f.clearProperty(QTextFormat::TableCellBottomPadding);
  return f;
}

// The tables' grids (sizes and merges) and formats, cells' formats but
// their paddings.
bool same_tables(const std::vector<QTextTable*>& a, const std::vector<QTextTable*>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const QTextTable& x = *a[i];
    const QTextTable& y = *b[i];
    if (x.rows() != y.rows() || x.columns() != y.columns() || !(x.format() == y.format())) return false;
    for (int r = 0; r < x.rows(); ++r)
      for (int c = 0; c < x.columns(); ++c) {
        const QTextTableCell p = x.cellAt(r, c);
        const QTextTableCell q = y.cellAt(r, c);
        if (p.row() != q.row() || p.column() != q.column() || p.rowSpan() != q.rowSpan() ||
            p.columnSpan() != q.columnSpan())
          return false;
        if (p.row() == r && p.column() == c &&
            !(without_padding(p.format().toTableCellFormat()) == without_padding(q.format().toTableCellFormat())))
          return false;
      }
  }
  return true;
}

struct Piece {
  QString text;
  QTextCharFormat format;
};

std::vector<Piece> pieces(const QTextBlock& b) {
  std::vector<Piece> out;
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment f = it.fragment();
    if (f.isValid()) out.push_back(Piece{f.text(), f.charFormat()});
  }
  return out;
}

bool same_pieces(const std::vector<Piece>& a, const std::vector<Piece>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].text != b[i].text || !(a[i].format == b[i].format)) return false;
  return true;
}

bool same_block_format(const QTextBlock& a, const QTextBlock& b) {
  return a.blockFormat() == b.blockFormat() && without_padding(a.charFormat()) == without_padding(b.charFormat());
}

bool same_block(const QTextBlock& a, const QTextBlock& b) {
  return a.length() == b.length() && a.text() == b.text() && same_block_format(a, b) &&
         same_pieces(pieces(a), pieces(b));
}

// Text that QTextCursor::insertText would turn into a block or frame
// boundary: a block holding it is not rewritten piece by piece.
bool splits_blocks(const QString& text) {
  for (QChar ch : text)
    if (ch == u'\n' || ch == u'\r' || ch == QChar::ParagraphSeparator || ch == QChar(0xfdd0) || ch == QChar(0xfdd1))
      return true;
  return false;
}

}  // namespace

bool patch_document(QTextDocument& shown, const QTextDocument& fresh) {
  if (shown.blockCount() != fresh.blockCount() || !(shown.rootFrame()->frameFormat() == fresh.rootFrame()->frameFormat()) ||
      shown.defaultFont() != fresh.defaultFont() || shown.documentMargin() != fresh.documentMargin())
    return false;
  const std::vector<QTextTable*> shown_tables = tables_in_order(shown);
  const std::vector<QTextTable*> fresh_tables = tables_in_order(fresh);
  if (!same_tables(shown_tables, fresh_tables)) return false;
  const std::vector<Place> shown_places = places(shown, shown_tables);
  if (shown_places != places(fresh, fresh_tables)) return false;

  // Which blocks differ, found before anything is changed.
  std::vector<int> changed;
  int index = 0;
  for (QTextBlock a = shown.begin(), b = fresh.begin(); a.isValid() && b.isValid(); a = a.next(), b = b.next(), ++index) {
    if (same_block(a, b)) continue;
    if (shown_places[static_cast<std::size_t>(index)].table == -2) return false;
    for (const Piece& p : pieces(b))
      if (splits_blocks(p.text)) return false;
    changed.push_back(index);
  }
  if (changed.empty()) return true;

  QTextCursor cursor(&shown);
  cursor.beginEditBlock();
  for (int i : changed) {
    const QTextBlock from = fresh.findBlockByNumber(i);
    const QTextBlock to = shown.findBlockByNumber(i);
    cursor.setPosition(to.position());
    cursor.setPosition(to.position() + to.length() - 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    if (!same_block_format(from, to)) {
      cursor.setBlockFormat(from.blockFormat());
      cursor.setBlockCharFormat(from.charFormat());
    }
    for (const Piece& p : pieces(from)) cursor.insertText(p.text, p.format);
  }
  cursor.endEditBlock();
  return true;
}

}  // namespace host
