// The template of this executable's edition holds every name the edition's
// own tables use (compiled once per edition: linked with Kelvane_static or
// Tavrin_static).

#include <filesystem>

#include <gtest/gtest.h>

#include "core/edition.h"
#include "dialogs/way_points.h"
#include "platform/automation/error.h"
#include "platform/document/document.h"

namespace {

const bool general_edition = core::edition().kind == core::Edition::general;

TEST(SystemTables, EveryDialogWayPointIsABookmarkOfTheTemplate) {
  auto doc = document::Document::open(std::filesystem::path(FD_FORMS_DIR) /
                                      (text::to_utf8(core::edition().library_name) + ".docx"));
  struct Dialog {
    const char16_t* name;
    int mtype;
  };
  const Dialog dialogs[] = {{u"SQZ", 0}, {u"JBXX", 0}, {u"ZYXL", 0}, {u"XWQK", 0}, {u"JL", 0},
                            {u"JJZZ", 0}, {u"CGJL", 1}, {u"CGJL", 2}, {u"SBXM", 0}};
  int found = 0;
  for (auto& d : dialogs) {
    text::Text wp;
    try {
      wp = dialogs::way_point(d.name, d.mtype).value();
    } catch (const automation::AutomationError&) {
      continue;  // not a dialog of this edition
    }
    ++found;
    EXPECT_TRUE(doc->has_bookmark(wp)) << text::to_utf8(d.name) << " " << text::to_utf8(wp);
  }
  EXPECT_EQ(found, general_edition ? 5 : 8);
}

}  // namespace
