#include "host/app/table_borders.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include <QBrush>

#include "host/app/format_values.h"
#include "platform/document/wordml.h"

namespace host {

namespace wordml = document::wordml::any_prefix;

namespace {

constexpr double px_per_eighth_point = 96.0 / 72.0 / 8.0;

std::optional<BorderLine> side(const pugi::xml_node& borders, std::string_view name, std::string_view other = {}) {
  pugi::xml_node edge = wordml::child(borders, name);
  if (!edge && !other.empty()) edge = wordml::child(borders, other);
  if (!edge) return std::nullopt;
  return BorderLine::read(edge);
}

}  // namespace

BorderLine BorderLine::read(const pugi::xml_node& edge) {
  BorderLine line;
  const char* val = wordml::attr(edge, "val");
  const std::string_view v = val ? val : "single";
  if (v == "nil" || v == "none") return line;
  line.width_px = std::max(1.0, wordml::to_int(wordml::attr(edge, "sz"), 4) * px_per_eighth_point);
  if (v == "double") line.style = QTextFrameFormat::BorderStyle_Double;
  else if (v == "dotted") line.style = QTextFrameFormat::BorderStyle_Dotted;
  else if (v == "dashed" || v == "dashSmallGap") line.style = QTextFrameFormat::BorderStyle_Dashed;
  else if (v == "dotDash") line.style = QTextFrameFormat::BorderStyle_DotDash;
  if (line.style == QTextFrameFormat::BorderStyle_Double) line.width_px = std::max(line.width_px, 3.0);
  if (auto c = hex_color(wordml::attr(edge, "color"))) line.color = *c;
  return line;
}

void TableBorders::apply(const TableBorders& o) {
  for (auto [into, over] : {std::pair{&top, &o.top}, {&left, &o.left}, {&bottom, &o.bottom}, {&right, &o.right},
                            {&inside_h, &o.inside_h}, {&inside_v, &o.inside_v}})
    inherit(*into, *over);
}

TableBorders TableBorders::read(const pugi::xml_node& borders) {
  TableBorders b;
  if (!borders) return b;
  b.top = side(borders, "top");
  b.left = side(borders, "left", "start");
  b.bottom = side(borders, "bottom");
  b.right = side(borders, "right", "end");
  b.inside_h = side(borders, "insideH");
  b.inside_v = side(borders, "insideV");
  return b;
}

CellEdges cell_edges(const TableBorders& table, const TableBorders& cell, int row, int last_row, int column,
                     int span, int rows, int columns) {
  auto pick = [](const std::optional<BorderLine>& own, bool outer, const std::optional<BorderLine>& edge,
                 const std::optional<BorderLine>& inside) {
    if (own) return *own;
    const std::optional<BorderLine>& line = outer ? edge : inside;
    return line.value_or(BorderLine{});
  };
  CellEdges e;
  e.top = pick(cell.top, row == 0, table.top, table.inside_h);
  e.bottom = pick(cell.bottom, last_row >= rows - 1, table.bottom, table.inside_h);
  e.left = pick(cell.left, column == 0, table.left, table.inside_v);
  e.right = pick(cell.right, column + span >= columns, table.right, table.inside_v);
  return e;
}

void draw_edges(QTextTableCellFormat& cell, const CellEdges& edges) {
  struct Side {
    const BorderLine& line;
    int width, style, brush;  // the QTextFormat properties of that side
  };
  const Side sides[] = {
      {edges.top, QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
       QTextFormat::TableCellTopBorderBrush},
      {edges.bottom, QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
       QTextFormat::TableCellBottomBorderBrush},
      {edges.left, QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
       QTextFormat::TableCellLeftBorderBrush},
      {edges.right, QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
       QTextFormat::TableCellRightBorderBrush},
  };
  for (const Side& s : sides) {
    cell.setProperty(s.width, s.line.width_px);
    cell.setProperty(s.style, static_cast<int>(s.line.style));
    cell.setProperty(s.brush, QBrush(s.line.color));
  }
}

}  // namespace host
