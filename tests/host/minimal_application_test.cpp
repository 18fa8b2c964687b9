// A minimal complete application of each edition: formdesk plays
// tests/host/data/minimal-<edition>.json, which fills only the areas the
// completeness check requires, each with only what its dialog requires.
// The check answers True, the final copy is made with its PDF, the copy
// holds each value once and leaves every other bookmark empty, and the PDF
// shows each value as often as the filled form, an empty cell for every
// row never filled (no entry marker outside the instruction line), "√"
// for each ticked box and no box glyph.

#include <gtest/gtest.h>

#include <set>

#include "platform/document/application.h"
#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/host/played_session.h"

namespace {

using json = nlohmann::json;
using host_test::events_of;

struct Minimal {
  host_test::Session session;
  const char* settings;  // the sample settings the library was built with
  host_test::CopyValues (*copy_values)();
  friend void PrintTo(const Minimal& m, std::ostream* os) { *os << m.session.form; }
};

class MinimalApplication : public ::testing::TestWithParam<Minimal> {
 protected:
  void TearDown() override { document::Application::instance().close_all(); }
};

TEST_P(MinimalApplication, PassesTheCheckAndPrintsEachValueOnce) {
  const host_test::Played& p = host_test::play(GetParam().session);
  ASSERT_FALSE(p.log.is_null()) << p.run.err;
  SCOPED_TRACE(p.log.dump(2));
  EXPECT_EQ(p.run.code, 0) << p.run.err;
  EXPECT_EQ(p.log.at("failed_steps"), 0);
  for (const json& step : p.log.at("steps")) {
    EXPECT_FALSE(step.contains("unused_user_actions")) << step.dump();
    EXPECT_TRUE(events_of(step, "script_error").empty()) << step.dump();
  }
  const json& check = p.log.at("steps")[p.log.at("steps").size() - 2];
  ASSERT_EQ(check.value("action", ""), "检查");
  EXPECT_EQ(check.at("calls")[0].at("result"), true);
  EXPECT_TRUE(events_of(check, "message").empty());
  host_test::expect_final_copy_made(p);
  ASSERT_TRUE(std::filesystem::is_regular_file(p.copy));

  // The filled bookmarks hold their values; every other one is empty.
  host_test::CopyValues expected = GetParam().copy_values();
  expected.set("SBM", fixtures::sample_setting(GetParam().settings, "completion_code"));
  auto copy = document::Document::open(p.copy);
  std::set<std::string> bookmarks;
  for (const text::Text& name : copy->bookmark_names())
    if (!name.starts_with(u"WP_")) bookmarks.insert(text::to_utf8(name));
  for (const std::string& name : bookmarks) {
    const auto value = expected.bookmarks.find(name);
    EXPECT_EQ(host_test::plain(*copy, name), value == expected.bookmarks.end() ? "" : value->second) << name;
  }
  for (const auto& [name, value] : expected.bookmarks) EXPECT_TRUE(bookmarks.contains(name)) << name;

  // The completion code is the copy's own: the form never shows it.
  if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  host_test::expect_pdf_shows_every_value_once(p, GetParam().copy_values());
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, MinimalApplication,
    ::testing::Values(Minimal{{"Kelvane", FD_TEST_DATA_DIR "/minimal-special.json", "郑晓岚-61834"},
                              FD_SPECIAL_SETTINGS, host_test::special_minimal_copy},
                      Minimal{{"Tavrin", FD_TEST_DATA_DIR "/minimal-general.json", "韩子墨-72519"},
                              FD_GENERAL_SETTINGS, host_test::general_minimal_copy}),
    [](const auto& info) { return std::string(info.param.session.form); });

}  // namespace
