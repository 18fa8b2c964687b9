#include "host/app/table_grid.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/document/wordml.h"

namespace host {

namespace wordml = document::wordml::any_prefix;

namespace {

using wordml::attr;
using wordml::child;
using wordml::int_attr;
using wordml::is;

struct Collector {
  std::size_t max_wrapping;
  std::vector<pugi::xml_node> open;  // the controls around what is being collected

  void rows(const pugi::xml_node& container, std::vector<pugi::xml_node>& found,
            std::vector<std::vector<pugi::xml_node>>& wrappers) {
    if (open.size() > max_wrapping) return;
    for (pugi::xml_node n = container.first_child(); n; n = n.next_sibling()) {
      if (is(n, "tr")) {
        found.push_back(n);
        wrappers.push_back(open);
      } else if (is(n, "sdt")) {
        open.push_back(n);
        rows(child(n, "sdtContent"), found, wrappers);
        open.pop_back();
      } else if (is(n, "customXml")) {
        rows(n, found, wrappers);
      }
    }
  }

  void cells(const pugi::xml_node& container, std::vector<GridCell>& found) {
    if (open.size() > max_wrapping) return;
    for (pugi::xml_node n = container.first_child(); n; n = n.next_sibling()) {
      if (is(n, "tc")) {
        GridCell cell;
        cell.tc = n;
        cell.wrappers = open;
        found.push_back(std::move(cell));
      } else if (is(n, "sdt")) {
        open.push_back(n);
        cells(child(n, "sdtContent"), found);
        open.pop_back();
      } else if (is(n, "customXml")) {
        cells(n, found);
      }
    }
  }
};

}  // namespace

TableGrid lay_out_table(const pugi::xml_node& tbl, std::size_t max_wrapping) {
  TableGrid grid;
  std::vector<pugi::xml_node> rows;
  std::vector<std::vector<pugi::xml_node>> row_wrappers;
  Collector{max_wrapping, {}}.rows(tbl, rows, row_wrappers);
  grid.rows = static_cast<int>(rows.size());

  std::map<int, std::size_t> vertical;  // column -> merge still open downwards
  for (int r = 0; r < grid.rows; ++r) {
    std::vector<GridCell> cells;
    Collector{max_wrapping, row_wrappers[r]}.cells(rows[r], cells);
    int column = int_attr(child(child(rows[r], "trPr"), "gridBefore"), "val", 0);
    for (GridCell& cell : cells) {
      const pugi::xml_node props = child(cell.tc, "tcPr");
      cell.row = r;
      cell.column = column;
      cell.span = std::max(1, int_attr(child(props, "gridSpan"), "val", 1));
      const pugi::xml_node vmerge = child(props, "vMerge");
      const char* vmerge_val = vmerge ? attr(vmerge, "val") : nullptr;
      if (vmerge && !(vmerge_val && std::strcmp(vmerge_val, "restart") == 0)) {
        if (auto it = vertical.find(column); it != vertical.end()) {
          ++grid.merges[it->second].rows;
          cell.continuation = true;
        }
      } else {
        vertical.erase(column);
        if (vmerge || cell.span > 1) {
          grid.merges.push_back(GridMerge{r, column, 1, cell.span});
          if (vmerge) vertical[column] = grid.merges.size() - 1;
        }
      }
      column += cell.span;
      grid.cells.push_back(std::move(cell));
    }
    grid.columns = std::max(grid.columns, column);
  }
  for (pugi::xml_node g = child(tbl, "tblGrid").first_child(); g; g = g.next_sibling())
    if (is(g, "gridCol")) grid.column_widths.push_back(std::max(0, int_attr(g, "w", 0)));
  grid.columns = std::max({grid.columns, static_cast<int>(grid.column_widths.size()), 1});
  // A merge never reaches past the grid.
  for (GridMerge& m : grid.merges) m.columns = std::min(m.columns, grid.columns - m.column);
  std::erase_if(grid.merges, [](const GridMerge& m) { return m.rows < 2 && m.columns < 2; });
  return grid;
}

}  // namespace host
