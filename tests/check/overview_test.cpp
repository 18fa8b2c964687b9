// The completion overview of this edition's form against Check_data: on an
// empty, a half-filled and a complete form the areas the overview finds
// missing are, in order, the ones Check_data reports one call at a time
// while the applicant fills in each reported area; and the overview itself
// shows, moves, protects and writes nothing.

#include "check/area_state.h"
#include "check/check_table.h"
#include "check/edition_check_tables.h"
#include "tests/check/check_fill.h"
#include "tests/check/check_fixture.h"

using namespace check_test;

namespace {

using Names = std::vector<std::u16string>;

Names failing(const std::vector<check::Area>& areas) {
  Names out;
  for (const check::Area& a : areas)
    if (check::fails(a.state)) out.emplace_back(a.name);
  return out;
}

class Overview : public CheckData {
 protected:
  // The overview, checked to leave no trace: no message, no jump, no
  // protection step, no write.
  std::vector<check::Area> overview() {
    kit.clear_log();
    happened.clear();
    const int protection = doc->protection_type();
    const std::string selected = selection();
    const std::string xml = document_xml();
    check::DocumentReader reader(*doc);
    std::vector<check::Area> areas = check::area_states(check::check_table(), reader);
    EXPECT_TRUE(kit.message_texts().empty());
    EXPECT_EQ(happened, Happened{});
    EXPECT_EQ(doc->protection_type(), protection);
    EXPECT_EQ(selection(), selected);
    EXPECT_EQ(document_xml(), xml);
    return areas;
  }

  // Check_data called again and again, the area it names filled in after
  // each call, until the form passes: the areas in the order named.
  Names reported_one_by_one() {
    Names named;
    for (std::size_t calls = 0; calls <= check::check_table().size(); ++calls) {
      kit.clear_log();
      if (check()) return named;
      const Texts messages = kit.message_texts();
      if (messages.size() != 1) {
        ADD_FAILURE() << "Check_data showed " << messages.size() << " messages";
        return named;
      }
      for (const check::Check& c : check::check_table()) {
        if (c.message != messages[0]) continue;
        if (named.empty() || named.back() != c.area) named.emplace_back(c.area);
        fill(*doc, c);
      }
    }
    ADD_FAILURE() << "Check_data never passed";
    return named;
  }

  void open_template_copy() {
    file = folder.path() / dialogs_test::form_template().filename();
    fs::copy_file(dialogs_test::form_template(), file, fs::copy_options::overwrite_existing);
    open_file();
  }
};

TEST_F(Overview, EveryAreaOnceInTableOrder) {
  open_filled();
  const std::vector<check::Area> areas = overview();
  Names names;
  for (const check::Check& c : check::check_table())
    if (names.empty() || names.back() != c.area) names.emplace_back(c.area);
  ASSERT_EQ(areas.size(), general ? 11u : 6u);
  for (std::size_t i = 0; i < areas.size(); ++i) {
    EXPECT_EQ(areas[i].name, names[i]);
    EXPECT_EQ(areas[i].state, check::State::filled) << text::to_utf8(areas[i].name);
  }
  EXPECT_EQ(areas.front().jump_target, std::u16string(u"WP_1"));
  // formdesk finds this edition's table by the form's stamp.
  const auto by_stamp = check::check_table_of_edition(general ? u"general" : u"special");
  ASSERT_TRUE(by_stamp);
  EXPECT_EQ(by_stamp->data(), check::check_table().data());
  EXPECT_FALSE(check::check_table_of_edition(u"other"));
}

TEST_F(Overview, MissingAreasAreThoseCheckDataReportsOneByOne) {
  struct Start {
    const char* name;
    std::function<void()> open;
    std::size_t missing;
  };
  const std::size_t areas = general ? 11 : 6;
  const std::vector<Start> starts = {
      {"empty", [&] { open_template_copy(); }, areas},
      {"half filled",
       [&] {
         open_filled();
         // Every other check emptied again: the two checks of the
         // recruitment type fall one in, one out.
         const auto table = check::check_table();
         for (std::size_t i = 0; i < table.size(); i += 2) empty(*doc, table[i]);
       },
       general ? 6u : 3u},
      {"complete", [&] { open_filled(); }, 0},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.name);
    start.open();
    const Names missing = failing(overview());
    EXPECT_EQ(missing.size(), start.missing);
    EXPECT_EQ(missing, reported_one_by_one());
    EXPECT_EQ(failing(overview()), Names{});
    document::Application::instance().close_all();
  }
}

// Optional: passes with nothing in it. An area of two checks shows the
// worse. A control the form lacks: unreadable, and Check_data reports it.
TEST_F(Overview, OptionalCombinedAndUnreadableStates) {
  open_filled();
  if (general) {
    change({shows(u"lbl_3016", u""), shows(u"lbl_3018", u"")});
    EXPECT_EQ(overview()[4].state, check::State::filled);  // the ticked box holds the area
    change({unticked(u"ckbLDZ"), unticked(u"ckbGZZ")});
    EXPECT_EQ(overview()[4].state, check::State::missing);
  } else {
    change({shows(u"lblGZJL_3069", u"")});
    EXPECT_EQ(overview()[4].state, check::State::optional);
    EXPECT_TRUE(check());
  }
  document::Application::instance().close_all();

  open_filled("lblName");
  const std::vector<check::Area> areas = overview();
  EXPECT_EQ(failing(areas), Names{u"基本信息"});
  EXPECT_EQ(areas[general ? 3 : 2].state, check::State::unreadable);
  EXPECT_FALSE(check());
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写基本信息！"});
}

}  // namespace
