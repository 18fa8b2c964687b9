// The way-points as the general edition's library sees them.

#include <gtest/gtest.h>

#include "dialogs/way_points.h"
#include "platform/automation/error.h"

TEST(Conventions, WayPointsOfTheGeneralEdition) {
  const std::pair<const char16_t*, const char16_t*> expected[] = {
      {u"SQZ", u"WP_3"}, {u"JBXX", u"WP_4"}, {u"XWQK", u"WP_6"}, {u"JL", u"WP_7"}, {u"SBXM", u"WP_8"}};
  for (auto [dialog, wp] : expected) EXPECT_EQ(dialogs::way_point(dialog), wp);
  for (const char16_t* special_only : {u"ZYXL", u"JJZZ", u"CGJL"})
    EXPECT_THROW(dialogs::way_point(special_only, 1), automation::AutomationError);
}
