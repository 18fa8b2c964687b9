#pragma once
// The layout of a form, declared once: rows from top to bottom, each with
// an optional caption label in the first column and its controls after it.
// Renderers lay the rows out as a grid; Tab follows the rows in order.

#include <initializer_list>
#include <vector>

#include "platform/ui/control.h"

namespace ui {

enum class RowAlign { left, center, right };

struct Row {
  Control* caption = nullptr;  // the label in the caption column, or none
  std::vector<Control*> items;
  RowAlign align = RowAlign::left;
};

class Layout {
 public:
  // A row with a caption label and the controls that follow it.
  Layout& row(Control* caption, std::initializer_list<Control*> items,
              RowAlign align = RowAlign::left);
  // A row of buttons (or other controls) without a caption, centred.
  Layout& buttons(std::initializer_list<Control*> items);

  const std::vector<Row>& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }

  // Every control of the rows, in row order, frames followed by what they
  // hold: the Tab order.
  std::vector<Control*> controls_in_order() const;

 private:
  std::vector<Row> rows_;
};

}  // namespace ui
