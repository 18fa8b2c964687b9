#include "dialogs/way_points.h"

#include "platform/automation/error.h"

namespace dialogs {

namespace {

struct WayPoint {
  const char16_t* dialog;
  int mtype;  // 0: any mode
  const char16_t* special;  // nullptr: the dialog is not in that edition
  const char16_t* general;
};

constexpr WayPoint way_points[] = {
    {u"SQZ", 0, u"WP_3", u"WP_3"},
    {u"JBXX", 0, u"WP_4", u"WP_4"},
    {u"ZYXL", 0, u"WP_5", nullptr},
    {u"XWQK", 0, nullptr, u"WP_6"},
    {u"JL", 0, u"WP_6", u"WP_7"},
    {u"JJZZ", 0, u"WP_8", nullptr},
    {u"CGJL", 1, u"WP_9", nullptr},
    {u"CGJL", 2, u"WP_10", nullptr},
    {u"SBXM", 0, u"WP_11", u"WP_8"},
};

}  // namespace

text::Text way_point(text::TextView dialog, int mtype) {
  for (const WayPoint& w : way_points) {
    if (dialog != w.dialog || (w.mtype != 0 && w.mtype != mtype)) continue;
#ifdef FD_EDITION_GENERAL
    const char16_t* name = w.general;
#else
    const char16_t* name = w.special;
#endif
    if (name) return name;
  }
  automation::raise(automation::error::bad_argument,
                    "对话框 " + text::to_utf8(dialog) + " 没有定位书签（模式 " + std::to_string(mtype) + "）");
}

}  // namespace dialogs
