#pragma once
// The layout of a form, declared once: rows from top to bottom, each with
// an optional caption label in the first column and its controls after it.
// Renderers lay the rows out as a grid; Tab follows the rows in order.
//
// A table of controls (rows of one kind of entry under column headings) is
// declared as a grid: its headings, then its rows, each control in the
// column of its heading.
//
//   layout().headings({&Label1, &Label2})             // over the columns
//       .grid_row(&Label3, {&txtXS_NY, &txtXS_DW})    // 学士: one per column
//       .grid_row(&Label4, {&txtSS_NY, &txtSS_DW});

#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

enum class RowAlign { left, center, right };

struct Row {
  Control* caption = nullptr;  // the label in the caption column, or none
  std::vector<Control*> items;
  RowAlign align = RowAlign::left;
  // A row of a grid: each item in its own column, under the heading of the
  // same position in the grid's headings row (itself a grid row without a
  // caption).
  bool in_grid = false;
  // A row that goes on with the row above: no caption of its own, its
  // controls under the controls of the row above (the caption above names
  // them too).
  bool continues = false;
};

// Where a control of a grid row stands: its row's caption and its column's
// heading (either may be missing).
struct GridCell {
  const Control* row_caption = nullptr;
  const Control* heading = nullptr;
};

class Layout {
 public:
  // A row with a caption label and the controls that follow it.
  Layout& row(Control* caption, std::initializer_list<Control*> items,
              RowAlign align = RowAlign::left);
  // A row that goes on with the controls of the row above, under them.
  Layout& continued(std::initializer_list<Control*> items);
  // A row of buttons (or other controls) without a caption, centred.
  Layout& buttons(std::initializer_list<Control*> items);
  // A grid's column headings (labels), over the grid rows that follow.
  Layout& headings(std::initializer_list<Control*> labels);
  // A row of a grid: its caption label, then one control per column.
  Layout& grid_row(Control* caption, std::initializer_list<Control*> items);

  const std::vector<Row>& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }

  // Every control of the rows, in row order, frames followed by what they
  // hold: the Tab order.
  std::vector<Control*> controls_in_order() const;

  // The caption that names the row `control` stands in: its row's own, or
  // for a continued row the caption of the row it goes on with.
  const Control* row_caption(const Control& control) const;
  // The row caption and column heading of a control in a grid row of this
  // layout; none for a control outside every grid.
  std::optional<GridCell> grid_cell(const Control& control) const;
  // The number of columns of the widest grid row (0 without a grid).
  std::size_t grid_columns() const;

 private:
  std::vector<Row> rows_;
};

}  // namespace ui
