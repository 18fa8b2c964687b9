// The way-points of the general edition's dialogs.
#include "dialogs/way_points.h"

namespace dialogs {

std::span<const WayPoint> way_point_table() {
  static constexpr WayPoint table[] = {
      {u"SQZ", 0, u"WP_3"}, {u"JBXX", 0, u"WP_4"}, {u"XWQK", 0, u"WP_6"},
      {u"JL", 0, u"WP_7"},  {u"SBXM", 0, u"WP_8"},
  };
  return table;
}

}  // namespace dialogs
