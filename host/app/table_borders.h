#pragma once
// The lines a table draws, as WordprocessingML gives them: the table style's
// w:tblBorders, then the table's own, then each cell's w:tcBorders. An edge
// of a cell takes the cell's own line, else the table's outer line where it
// lies on the table's edge, else the table's inside line. A side nothing
// names has no line, as in Word.

#include <optional>

#include <QColor>
#include <QTextFormat>
#include <QTextFrameFormat>
#include <pugixml.hpp>

namespace host {

struct BorderLine {
  double width_px = 0;  // 0: no line
  QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_Solid;
  QColor color = Qt::black;

  // A w:top / w:left … element; "nil" and "none" are no line.
  static BorderLine read(const pugi::xml_node& edge);
};

struct TableBorders {
  std::optional<BorderLine> top, left, bottom, right, inside_h, inside_v;

  void apply(const TableBorders& over);  // `over` wins where it names a side
  // w:tblBorders, or a cell's w:tcBorders (its inside lines are not used).
  static TableBorders read(const pugi::xml_node& borders);
};

struct CellEdges {
  BorderLine top, left, bottom, right;
};

// The edges of the cell at `row`, `column` spanning `span` columns (and down
// to `last_row`) of a table of `rows` by `columns`.
CellEdges cell_edges(const TableBorders& table, const TableBorders& cell, int row, int last_row, int column,
                     int span, int rows, int columns);

// Gives a cell's format those four edges.
void draw_edges(QTextTableCellFormat& cell, const CellEdges& edges);

}  // namespace host
