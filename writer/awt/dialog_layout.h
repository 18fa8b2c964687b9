#pragma once
// Where each control of a form stands in a dialog of Writer's, in the
// dialog's own units (the office's "app font": a quarter of the average
// character's width across, an eighth of its height down), worked out from
// the form's rows as the Qt window lays them out: captions right-aligned in
// the first column, a grid's controls one per column after it, every other
// row's controls side by side after the caption, the wide ones (a text box
// without a width, a list, a frame) sharing what the row has left, and
// frames holding their own rows.

#include <functional>
#include <map>

#include "platform/ui/layout.h"

namespace writer::awt {

struct Size {
  int width = 0;
  int height = 0;
};

struct Placement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The size a control wants (a frame's comes from its rows).
using Measure = std::function<Size(const ui::Control&)>;

struct DialogPlan {
  std::map<const ui::Control*, Placement> at;
  // Labels the layout aligns in their cell: a row's caption to the right
  // (next to what it names), a grid's labels centred under the headings.
  std::map<const ui::Control*, ui::Alignment> aligned;
  Size size;  // the dialog's client area
};

// Spacing in dialog units.
inline constexpr int dialog_margin = 6;
inline constexpr int column_gap = 4;
inline constexpr int row_gap = 4;
inline constexpr int frame_side = 6;
inline constexpr int frame_top = 12;

// Every control of `layout` placed in a client area at least `least` large.
DialogPlan plan_dialog(const ui::Layout& layout, const Measure& measure, Size least = {});

}  // namespace writer::awt
