#pragma once
// Where the cells of a WordprocessingML table sit in its grid: each cell's
// row, first column and column span, which cells continue a vertical merge,
// the merged areas, and the grid's column widths. Rows and cells wrapped in
// content controls are found inside them; the wrapping controls are kept
// with each cell so its content can be drawn inside them.

#include <vector>

#include <pugixml.hpp>

namespace host {

struct GridCell {
  int row = 0;
  int column = 0;
  int span = 1;
  bool continuation = false;  // a vertically merged cell below its first one
  pugi::xml_node tc;
  std::vector<pugi::xml_node> wrappers;  // controls around the row, then around the cell
};

struct GridMerge {
  int row, column, rows, columns;
};

struct TableGrid {
  int rows = 0;
  int columns = 0;  // at least 1
  std::vector<GridCell> cells;  // in document order
  std::vector<GridMerge> merges;  // areas of more than one grid cell
  std::vector<int> column_widths;  // twips, from w:tblGrid; may be fewer than columns
};

// `max_wrapping` bounds how many controls may wrap a row or a cell (deeper
// content is left out).
TableGrid lay_out_table(const pugi::xml_node& tbl, std::size_t max_wrapping);

}  // namespace host
