// The way-points of the special edition's dialogs.
#include "dialogs/way_points.h"

namespace dialogs {

std::span<const WayPoint> way_point_table() {
  static constexpr WayPoint table[] = {
      {u"SQZ", 0, u"WP_3"},  {u"JBXX", 0, u"WP_4"},  {u"ZYXL", 0, u"WP_5"},
      {u"JL", 0, u"WP_6"},   {u"JJZZ", 0, u"WP_8"},  {u"CGJL", 1, u"WP_9"},
      {u"CGJL", 2, u"WP_10"}, {u"SBXM", 0, u"WP_11"},
  };
  return table;
}

}  // namespace dialogs
