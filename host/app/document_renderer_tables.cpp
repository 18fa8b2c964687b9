// The document renderer's tables: the grid, its borders and shading, row
// heights, and each cell's content drawn as any other blocks.
#include <algorithm>
#include <string_view>

#include <QTextBlock>
#include <QTextTable>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

#include "host/app/area_captions.h"
#include "host/app/format_values.h"
#include "host/app/renderer.h"
#include "host/app/table_borders.h"
#include "platform/document/wordml.h"

namespace host::rendering {

namespace wordml = document::wordml::any_prefix;

using wordml::attr;
using wordml::child;
using wordml::int_attr;
using wordml::is;

void Renderer::table(const pugi::xml_node& tbl) {
  const TableGrid grid = lay_out_table(tbl, max_depth);
  if (grid.rows == 0) return;
  const int table_index = tables_++;
  previous_paragraph_.clear();
  const pugi::xml_node props = child(tbl, "tblPr");

  QTextTableFormat format;
  format.setBorder(0);  // every cell draws its own edges
  format.setBorderCollapse(true);
  format.setCellSpacing(0);
  format.setCellPadding(cell_padding);
  long total = 0;
  for (int w : grid.column_widths) total += w;
  const bool fixed = result_.page_width > 0;
  format.setWidth(fixed && total > 0 ? QTextLength(QTextLength::FixedLength, total * px_per_twip)
                                     : QTextLength(QTextLength::PercentageLength, 100));
  if (static_cast<int>(grid.column_widths.size()) == grid.columns && total > 0) {
    QList<QTextLength> constraints;
    for (int w : grid.column_widths)
      constraints.append(fixed ? QTextLength(QTextLength::FixedLength, w * px_per_twip)
                               : QTextLength(QTextLength::PercentageLength, 100.0 * w / total));
    format.setColumnWidthConstraints(constraints);
  }
  const char* style = attr(child(props, "tblStyle"), "val");
  TableBorders lines = styles_.table_borders(style ? style : "");
  lines.apply(TableBorders::read(child(props, "tblBorders")));

  // Merged before anything is written, so no text moves once placed.
  fresh_block_ = false;
  QTextTable* qt_table = cursor_.insertTable(grid.rows, grid.columns, format);
  for (const GridMerge& m : grid.merges) qt_table->mergeCells(m.row, m.column, m.rows, m.columns);
  row_heights(tbl, qt_table);

  const std::size_t first_area = result_.areas.size();
  std::vector<CellText> texts;
  for (const GridCell& place : grid.cells) {
    if (place.continuation || place.column >= grid.columns) continue;
    QTextTableCell cell = qt_table->cellAt(place.row, place.column);
    cell.setFormat(cell_format(place, cell, lines, grid));
    cursor_ = cell.firstCursorPosition();
    fresh_block_ = true;
    const std::size_t areas_before = result_.areas.size();
    cells_.push_back(CellPlace{table_index, place.row, place.column});
    cell_content(place, 0);
    cells_.pop_back();
    QTextCursor span(cell.firstCursorPosition());
    span.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    texts.push_back(CellText{place.row, place.column, place.span, span.selectedText(),
                             result_.areas.size() > areas_before});
  }
  for (std::size_t i = first_area; i < result_.areas.size(); ++i)
    if (area_cells_[i].table == table_index)
      result_.areas[i].caption = caption_in_table(texts, area_cells_[i].row, area_cells_[i].column, section());
  cursor_ = qt_table->lastCursorPosition();
  cursor_.movePosition(QTextCursor::NextBlock);
  fresh_block_ = true;
}

QTextTableCellFormat Renderer::cell_format(const GridCell& place, const QTextTableCell& cell,
                                           const TableBorders& lines, const TableGrid& grid) const {
  const pugi::xml_node tc_props = child(place.tc, "tcPr");
  QTextTableCellFormat cf = cell.format().toTableCellFormat();
  if (auto fill = hex_color(attr(child(tc_props, "shd"), "fill"))) cf.setBackground(*fill);
  const CellEdges edges = cell_edges(lines, TableBorders::read(child(tc_props, "tcBorders")), place.row,
                                     place.row + cell.rowSpan() - 1, place.column, place.span, grid.rows,
                                     grid.columns);
  draw_edges(cf, edges);
  const char* valign = attr(child(tc_props, "vAlign"), "val");
  const std::string_view v = valign ? valign : "top";
  cf.setVerticalAlignment(v == "center" ? QTextCharFormat::AlignMiddle
                          : v == "bottom" ? QTextCharFormat::AlignBottom
                                          : QTextCharFormat::AlignTop);
  return cf;
}

void Renderer::row_heights(const pugi::xml_node& tbl, QTextTable* qt_table) {
  int r = 0;
  std::vector<pugi::xml_node> rows;
  for (pugi::xml_node n = tbl.first_child(); n; n = n.next_sibling())
    if (is(n, "tr")) rows.push_back(n);
    else if (is(n, "sdt")) {
      for (pugi::xml_node tr = child(child(n, "sdtContent"), "tr"); tr; tr = tr.next_sibling())
        if (is(tr, "tr")) rows.push_back(tr);
    }
  for (const pugi::xml_node& tr : rows) {
    const int twips = int_attr(child(child(tr, "trPr"), "trHeight"), "val", 0);
    if (twips > 0 && r < qt_table->rows()) row_heights_.push_back(RowHeight{qt_table, r, twips * px_per_twip});
    ++r;
  }
}

void Renderer::apply_row_heights() {
  if (row_heights_.empty()) return;
  QTextDocument& doc = *result_.text;
  const std::vector<QTextTable*> tables = tables_in_order(doc);
  for (const RowHeight& h : row_heights_) {
    const auto at = std::find(tables.begin(), tables.end(), h.table);
    if (at != tables.end())
      result_.row_minimums.push_back(RowMinimum{static_cast<int>(at - tables.begin()), h.row, h.min_px});
  }
  if (!options_.fit_row_heights) return;
  fit_row_heights(doc, result_.row_minimums, result_.layout_width());
}

void Renderer::cell_content(const GridCell& place, std::size_t depth) {
  if (depth == place.wrappers.size()) {
    blocks(place.tc);
    return;
  }
  control(place.wrappers[depth],
          [&](const pugi::xml_node&) { cell_content(place, depth + 1); });
}

}  // namespace host::rendering
