#include "host/app/table_borders.h"

#include <algorithm>
#include <string_view>

#include "host/app/wordml_read.h"

namespace host {

namespace {

constexpr double px_per_eighth_point = 96.0 / 72.0 / 8.0;

template <class T>
void take(std::optional<T>& into, const std::optional<T>& over) {
  if (over) into = over;
}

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
  if (auto c = wordml::hex_color(wordml::attr(edge, "color"))) line.color = *c;
  return line;
}

void TableBorders::apply(const TableBorders& o) {
  take(top, o.top);
  take(left, o.left);
  take(bottom, o.bottom);
  take(right, o.right);
  take(inside_h, o.inside_h);
  take(inside_v, o.inside_v);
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

}  // namespace host
