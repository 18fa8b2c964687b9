#include "writer/awt/dialog_layout.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/ui/frame.h"
#include "platform/ui/list_box.h"
#include "platform/ui/text_box.h"

namespace writer::awt {

namespace {

bool is_wide(const ui::Control& c) {
  return (c.kind() == ui::ControlKind::text_box && static_cast<const ui::TextBox&>(c).width_chars() == 0) ||
         c.kind() == ui::ControlKind::list_box || c.kind() == ui::ControlKind::frame;
}

class Planner {
 public:
  Planner(const Measure& measure, DialogPlan& plan) : measure_(measure), plan_(plan) {}

  // Measured once each: measuring may ask Writer across a process.
  Size natural(const ui::Control& c) {
    if (auto known = sizes_.find(&c); known != sizes_.end()) return known->second;
    Size size = measure_(c);
    if (c.kind() == ui::ControlKind::frame) {
      const Size inner = natural(static_cast<const ui::Frame&>(c).layout());
      size = {std::max(inner.width, size.width) + 2 * frame_side, inner.height + frame_top + frame_side};
    }
    return sizes_[&c] = size;
  }

  Size natural(const ui::Layout& layout) {
    const Columns columns = columns_of(layout);
    int width = columns.grid_width();
    int height = 0;
    for (const ui::Row& row : layout.rows()) {
      if (!row.in_grid) width = std::max(width, lead(row, columns) + line_width(row));
      height += row_height(row);
    }
    if (!layout.rows().empty()) height += row_gap * static_cast<int>(layout.rows().size() - 1);
    return {width, height};
  }

  // Places the rows of `layout` from (x, y), `width` across.
  void place(const ui::Layout& layout, int x, int y, int width) {
    const Columns columns = columns_of(layout);
    for (const ui::Row& row : layout.rows()) {
      const int height = row_height(row);
      if (row.caption) {
        put(*row.caption, x, y, columns.caption, height);
        plan_.aligned[row.caption] = ui::Alignment::right;
      }
      if (row.in_grid) {
        // The grid's columns share the width after the captions.
        const int spare = std::max(0, width - columns.grid_width());
        int at = x + columns.caption + column_gap;
        for (std::size_t i = 0; i < row.items.size(); ++i) {
          const int column = columns.grid[i] + spare / static_cast<int>(columns.grid.size());
          const ui::Control& c = *row.items[i];
          const Size want = natural(c);
          if (c.kind() == ui::ControlKind::label) plan_.aligned[&c] = ui::Alignment::center;
          if (c.kind() == ui::ControlKind::label || is_wide(c)) put(c, at, y, column, height);
          else put(c, at, y, want.width, height);
          at += column + column_gap;
        }
      } else {
        const int start = x + lead(row, columns);
        const int room = x + width - start;
        int spare = std::max(0, room - line_width(row));
        const auto wide = std::count_if(row.items.begin(), row.items.end(), [](const ui::Control* c) { return is_wide(*c); });
        int at = start;
        if (wide == 0 && row.align == ui::RowAlign::right) at += spare;
        if (wide == 0 && row.align == ui::RowAlign::center) at += spare / 2;
        for (const ui::Control* c : row.items) {
          int w = natural(*c).width;
          if (wide > 0 && is_wide(*c)) w += spare / static_cast<int>(wide);
          put(*c, at, y, w, height);
          at += w + column_gap;
        }
      }
      y += height + row_gap;
    }
  }

 private:
  struct Columns {
    int caption = 0;
    std::vector<int> grid;
    int grid_width() const {
      if (grid.empty()) return 0;
      return caption + column_gap + std::accumulate(grid.begin(), grid.end(), 0) +
             column_gap * static_cast<int>(grid.size() - 1);
    }
  };

  Columns columns_of(const ui::Layout& layout) {
    Columns columns;
    for (const ui::Row& row : layout.rows()) {
      if (row.caption) columns.caption = std::max(columns.caption, natural(*row.caption).width);
      if (!row.in_grid) continue;
      if (columns.grid.size() < row.items.size()) columns.grid.resize(row.items.size());
      for (std::size_t i = 0; i < row.items.size(); ++i)
        columns.grid[i] = std::max(columns.grid[i], natural(*row.items[i]).width);
    }
    return columns;
  }

  // Where a row's controls start: after the caption column when the row
  // has a caption or goes on with the one above, else at the left edge.
  static int lead(const ui::Row& row, const Columns& columns) {
    return row.caption || row.continues ? columns.caption + column_gap : 0;
  }

  int line_width(const ui::Row& row) {
    int width = 0;
    for (const ui::Control* c : row.items) width += natural(*c).width;
    if (!row.items.empty()) width += column_gap * static_cast<int>(row.items.size() - 1);
    return width;
  }

  int row_height(const ui::Row& row) {
    int height = row.caption ? natural(*row.caption).height : 0;
    for (const ui::Control* c : row.items) height = std::max(height, natural(*c).height);
    return height;
  }

  // A control in its cell: as high as it wants, centred in the row; a
  // frame's rows go inside it.
  void put(const ui::Control& c, int x, int y, int width, int row_height) {
    const int height = std::min(row_height, natural(c).height);
    const Placement p{x, y + (row_height - height) / 2, width, height};
    plan_.at[&c] = p;
    if (c.kind() == ui::ControlKind::frame)
      place(static_cast<const ui::Frame&>(c).layout(), p.x + frame_side, p.y + frame_top, p.width - 2 * frame_side);
  }

  const Measure& measure_;
  DialogPlan& plan_;
  std::map<const ui::Control*, Size> sizes_;
};

}  // namespace

DialogPlan plan_dialog(const ui::Layout& layout, const Measure& measure, Size least) {
  DialogPlan plan;
  Planner planner(measure, plan);
  const Size rows = planner.natural(layout);
  const int width = std::max(rows.width, least.width - 2 * dialog_margin);
  planner.place(layout, dialog_margin, dialog_margin, width);
  plan.size = {width + 2 * dialog_margin, std::max(rows.height + 2 * dialog_margin, least.height)};
  return plan;
}

}  // namespace writer::awt
