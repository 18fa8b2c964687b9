#pragma once
// The basic information section JBXX serves, as the dialog tests build it
// for each edition: the label lblName and the edition's bookmarks in their
// writing order, the way-point WP_4. The special edition's section also
// holds a second-level discipline of the form's own (lab_3002_1,
// Label_3002), which no picking in JBXX may touch. With the dialog's
// class of the edition the test is built for, a filled section of each
// edition, and the fixture of the JBXX tests.

#include "core/edition.h"
#include "picker/module1.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tools/refdb/database_builder.h"
#if defined(FD_EDITION_SPECIAL)
#include "editions/special/jbxx.h"
#else
#include "editions/general/jbxx.h"
#endif

namespace dialogs_test {

// This edition's dialog.
#if defined(FD_EDITION_SPECIAL)
using Jbxx = special::JBXX;
#else
using Jbxx = general::JBXX;
#endif

inline const Section jbxx_special_section = {
    .heading = "三、基本信息",
    .rows = {{"lblName", "[录入修改]", {}},
             {"", "", {{"S_3008_1", ""}, {"S_3008", ""}, {"S_3009", ""}, {"S_3012", ""}, {"S_3192", ""},
                       {"S_3011", ""}, {"S_3010_1", ""}, {"S_3010", ""}, {"S_3013", ""}, {"S_3014", ""},
                       {"S_3015", ""}, {"S_3016", ""}, {"S_3017", ""}, {"S_3018", ""}}},
             {"lab_3002_1", "中国哲学", {}},
             {"Label_3002", "010102", {}}},
    .way_point = "WP_4",
};

inline const Section jbxx_general_section = {
    .heading = "四、基本信息",
    .rows = {{"lblName", "[录入修改]", {}},
             {"", "", {{"S_3008_1", ""}, {"S_3008", ""}, {"S_3009", ""}, {"S_3010", ""}, {"S_3011_1", ""},
                       {"S_3011", ""}, {"S_3012_1", ""}, {"S_3012", ""}, {"S_3013", ""}, {"S_3014", ""}}}},
    .way_point = "WP_4",
};

inline const Section& jbxx_section() {
  return core::edition().kind == core::Edition::special ? jbxx_special_section : jbxx_general_section;
}

// A whole section of each edition as a user left it.
inline const Changes jbxx_special_filled = {
    .captions = {{"lblName", "张三"}},
    .bookmarks = {{"S_3008_1", "女"},      {"S_3008", "2"},           {"S_3009", "1981-11-02"},
                  {"S_3012", "110101198111020021"}, {"S_3192", "教授"}, {"S_3011", "九三学社"},
                  {"S_3010_1", "汉族"},    {"S_3010", "1"},           {"S_3013", "2005-09"},
                  {"S_3014", "2007-09"},   {"S_3015", "2008-03"},     {"S_3016", "数学"},
                  {"S_3017", "北京大学"},  {"S_3018", "某某集团"}},
};
inline const Changes jbxx_general_filled = {
    .captions = {{"lblName", "张三"}},
    .bookmarks = {{"S_3008_1", "女"}, {"S_3008", "2"}, {"S_3009", "1981-11-2"}, {"S_3010", "110101198111020021"},
                  {"S_3011_1", "中国"}, {"S_3011", "156"}, {"S_3012_1", "汉族"}, {"S_3012", "1"},
                  {"S_3013", "2005-09-01"}, {"S_3014", "2007-08-31"}},
};
inline const Changes& jbxx_filled() {
  return core::edition().kind == core::Edition::special ? jbxx_special_filled : jbxx_general_filled;
}

// The edition's section open in a test, with no picker request left over.
class JbxxTest : public DialogTest {
 protected:
  JbxxTest() : DialogTest(jbxx_section()) { picker::module1() = picker::Module1{}; }

  // ShowForm_JBXX with the user's actions; the log starts afresh.
  void show(std::vector<ui::script::Action> actions) {
    kit.clear_log();
    DialogTest::show(u"ShowForm_JBXX", {}, std::move(actions));
  }
  // The section's bookmarks, in the order OK writes them.
  std::vector<std::string> bookmark_names() const {
    std::vector<std::string> names;
    for (const SectionRow& row : section.rows)
      for (const auto& [name, text] : row.bookmarks) names.push_back(name);
    return names;
  }
  // What each of them holds.
  std::vector<std::string> section_bookmarks() const {
    std::vector<std::string> out;
    for (const std::string& name : bookmark_names()) out.push_back(bookmark(text::from_utf8(name).c_str()));
    return out;
  }
  // Opens `section`, shows the dialog and expects each control to show its
  // value (as a look records it); the close box ends it.
  using Shown = std::vector<std::pair<const char16_t*, const char16_t*>>;
  void expect_load_shows(const Changes& section, const Shown& shown) {
    open(section);
    show({ui::script::Action::look()});
    const ui::script::Event look = kit.last_look();
    for (auto [control, value] : shown)
      EXPECT_EQ(look.value_of(control), text::Text(value)) << text::to_utf8(control);
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4"}));
    document::Application::instance().close_all();
  }
  // Opens `section`, plays `actions`, then OK. With a message: exactly that
  // refusal under "提示", the focus moved to `focus`, nothing written or
  // saved. Without: the section saved, the selection at the way-point.
  void expect_ok(const Changes& section, const std::vector<ui::script::Action>& actions, const char16_t* message,
                 const char16_t* focus) {
    open(section);
    show(actions + Actions{ui::script::Action::click(u"btnInfo")});
    if (message) {
      EXPECT_EQ(kit.message_texts(), std::vector<text::Text>{message});
      EXPECT_EQ(kit.events(ui::script::Event::Kind::message).at(0).title, u"提示");
      EXPECT_EQ(kit.focus_moves(), std::vector<text::Text>{focus});
      EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4"}));
      EXPECT_EQ(read_file(), file_bytes_at_open);
    } else {
      EXPECT_TRUE(kit.message_texts().empty());
      EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_4");
      EXPECT_NE(read_file(), file_bytes_at_open);
    }
    document::Application::instance().close_all();
  }
  // The picker reads Info_DB.dat beside the library.
  void add_reference_database() {
    refdb_tool::build_reference_database(FD_TEST_SEED, fixtures::EditionFolder::setting("refdb_password"),
                                         folder.file("Info_DB.dat"));
  }
};

}  // namespace dialogs_test
