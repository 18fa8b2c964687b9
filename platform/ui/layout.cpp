#include "platform/ui/layout.h"

#include "platform/ui/frame.h"

namespace ui {

Layout& Layout::row(Control* caption, std::initializer_list<Control*> items, RowAlign align) {
  rows_.push_back(Row{caption, std::vector<Control*>(items), align});
  return *this;
}

Layout& Layout::buttons(std::initializer_list<Control*> items) {
  return row(nullptr, items, RowAlign::center);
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
