#include "host/app/row_heights.h"

#include <algorithm>
#include <functional>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableCellFormat>

namespace host {

std::vector<QTextTable*> tables_in_order(const QTextDocument& doc) {
  std::vector<QTextTable*> tables;
  std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
    for (QTextFrame* child : frame->childFrames()) {
      if (auto* table = qobject_cast<QTextTable*>(child)) tables.push_back(table);
      walk(child);
    }
  };
  walk(doc.rootFrame());
  return tables;
}

void fit_row_heights(QTextDocument& doc, const std::vector<RowMinimum>& rows, double width) {
  if (rows.empty()) return;
  if (doc.textWidth() != width) doc.setTextWidth(width);
  const std::vector<QTextTable*> tables = tables_in_order(doc);
  QAbstractTextDocumentLayout* layout = doc.documentLayout();
  struct Fit {
    QTextTableCell cell;
    QTextTableCellFormat format;
  };
  // Measured first, changed after: no cell's new padding moves what is
  // still to be measured.
  std::vector<Fit> fits;
  for (const RowMinimum& r : rows) {
    if (r.table < 0 || r.table >= static_cast<int>(tables.size())) continue;
    QTextTable* table = tables[static_cast<std::size_t>(r.table)];
    if (r.row >= table->rows()) continue;
    double content = 0;
    std::vector<QTextTableCell> cells;
    for (int c = 0; c < table->columns(); ++c) {
      const QTextTableCell cell = table->cellAt(r.row, c);
      if (!cell.isValid() || cell.row() != r.row || cell.column() != c || cell.rowSpan() > 1) continue;
      const QRectF top = layout->blockBoundingRect(cell.firstCursorPosition().block());
      const QRectF bottom = layout->blockBoundingRect(cell.lastCursorPosition().block());
      content = std::max(content, bottom.bottom() - top.top());
      cells.push_back(cell);
    }
    const double extra = r.min_px - content - 2 * table_cell_padding;
    for (const QTextTableCell& cell : cells) {
      QTextTableCellFormat cf = cell.format().toTableCellFormat();
      const QTextTableCellFormat before = cf;
      cf.clearProperty(QTextFormat::TableCellTopPadding);
      cf.clearProperty(QTextFormat::TableCellBottomPadding);
      if (extra > 0.5) {
        const auto align = cf.verticalAlignment();
        const double above = align == QTextCharFormat::AlignMiddle   ? extra / 2
                             : align == QTextCharFormat::AlignBottom ? extra
                                                                     : 0;
        cf.setTopPadding(table_cell_padding + above);
        cf.setBottomPadding(table_cell_padding + extra - above);
      }
      if (!(cf == before)) fits.push_back(Fit{cell, cf});
    }
  }
  if (fits.empty()) return;
  // One change for the layout, not one per cell.
  QTextCursor batch(&doc);
  batch.beginEditBlock();
  for (Fit& f : fits) f.cell.setFormat(f.format);
  batch.endEditBlock();
}

}  // namespace host
