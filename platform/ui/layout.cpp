#include "platform/ui/layout.h"

#include <algorithm>

#include "platform/ui/frame.h"

namespace ui {

Layout& Layout::row(Control* caption, std::initializer_list<Control*> items, RowAlign align) {
  rows_.push_back(Row{caption, std::vector<Control*>(items), align});
  return *this;
}

Layout& Layout::buttons(std::initializer_list<Control*> items) {
  return row(nullptr, items, RowAlign::center);
}

Layout& Layout::continued(std::initializer_list<Control*> items) {
  Row r{nullptr, std::vector<Control*>(items)};
  r.continues = true;
  rows_.push_back(std::move(r));
  return *this;
}

Layout& Layout::headings(std::initializer_list<Control*> labels) {
  rows_.push_back(Row{nullptr, std::vector<Control*>(labels), RowAlign::left, true});
  return *this;
}

Layout& Layout::grid_row(Control* caption, std::initializer_list<Control*> items) {
  rows_.push_back(Row{caption, std::vector<Control*>(items), RowAlign::left, true});
  return *this;
}

namespace {
// The layout inside `c` when it is a frame.
const Layout* frame_layout(const Control* c) {
  return c->kind() == ControlKind::frame ? &static_cast<const Frame*>(c)->layout() : nullptr;
}
}  // namespace

const Control* Layout::row_caption(const Control& control) const {
  const Control* caption = nullptr;
  for (const Row& r : rows_) {
    if (!r.continues) caption = r.caption;
    for (const Control* c : r.items) {
      if (c == &control) return caption;
      if (const Layout* inner = frame_layout(c))
        if (const Control* found = inner->row_caption(control)) return found;
    }
  }
  return nullptr;
}

std::optional<GridCell> Layout::grid_cell(const Control& control) const {
  const Row* headings = nullptr;
  for (const Row& r : rows_) {
    if (!r.in_grid) headings = nullptr;  // a grid ends where a plain row begins
    else if (!r.caption && !headings) headings = &r;
    for (std::size_t column = 0; column < r.items.size(); ++column) {
      const Control* c = r.items[column];
      if (const Layout* inner = frame_layout(c))
        if (auto found = inner->grid_cell(control)) return found;
      if (c != &control) continue;
      if (!r.in_grid) return std::nullopt;
      GridCell cell{.row_caption = r.caption};
      if (headings && headings != &r && column < headings->items.size()) cell.heading = headings->items[column];
      return cell;
    }
  }
  return std::nullopt;
}

std::size_t Layout::grid_columns() const {
  std::size_t n = 0;
  for (const Row& r : rows_)
    if (r.in_grid) n = std::max(n, r.items.size());
  return n;
}

std::vector<Control*> Layout::controls_in_order() const {
  std::vector<Control*> out;
  for (const Row& r : rows_) {
    if (r.caption) out.push_back(r.caption);
    for (Control* c : r.items) {
      out.push_back(c);
      if (c->kind() == ControlKind::frame)
        for (Control* inner : static_cast<Frame*>(c)->layout().controls_in_order()) out.push_back(inner);
    }
  }
  return out;
}

}  // namespace ui
