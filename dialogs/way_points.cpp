#include "dialogs/way_points.h"

#include "platform/automation/error.h"

namespace dialogs {

text::Text way_point(text::TextView dialog, int mtype) {
  for (const WayPoint& w : way_point_table())
    if (dialog == w.dialog && (w.mtype == 0 || w.mtype == mtype)) return w.bookmark;
  automation::raise(automation::error::bad_argument,
                    "对话框 " + text::to_utf8(dialog) + " 没有定位书签（模式 " + std::to_string(mtype) + "）");
}

}  // namespace dialogs
