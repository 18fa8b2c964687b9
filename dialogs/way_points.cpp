#include "dialogs/way_points.h"

#include "platform/automation/error.h"

namespace dialogs {

std::optional<text::Text> way_point(text::TextView dialog, int mtype) {
  bool known = false;
  for (const WayPoint& w : way_point_table()) {
    if (dialog != w.dialog) continue;
    known = true;
    if (w.mtype == 0 || w.mtype == mtype) return w.bookmark;
  }
  if (known) return std::nullopt;
  automation::raise(automation::error::bad_argument, "对话框 " + text::to_utf8(dialog) + " 不属于本版本");
}

}  // namespace dialogs
