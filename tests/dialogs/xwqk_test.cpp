// XWQK, played by the scripted user through ShowForm_XWQK on a real
// document: a grid of twelve free-text boxes with no checks, the
// bachelor's year and month on the label lblXWQK (or the entry marker),
// the other eleven in S_3021 .. S_3031.

#include <gtest/gtest.h>

#include "editions/general/xwqk.h"
#include "tests/dialogs/xwqk_section.h"

using dialogs_test::Happened;
using dialogs_test::xwqk_storage;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

class Xwqk : public dialogs_test::DialogTest {
 protected:
  Xwqk() : DialogTest(dialogs_test::xwqk_section) {}
  void show(std::vector<Action> actions) { DialogTest::show(u"ShowForm_XWQK", {}, std::move(actions)); }

  // The label and the eleven bookmarks as the document holds them.
  std::vector<std::string> section_texts() const {
    std::vector<std::string> texts;
    for (const auto& [box, place] : xwqk_storage)
      texts.push_back(text::to_utf8(place == "lblXWQK" ? doc->control_caption(u"lblXWQK")
                                                       : doc->bookmark_text(text::from_utf8(place))));
    return texts;
  }
  // Types `texts` (one per box, storage order; nullptr leaves it) and clicks OK.
  static std::vector<Action> type_all_then_ok(const std::vector<const char16_t*>& texts) {
    std::vector<Action> actions;
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i]) actions.push_back(Action::type(xwqk_storage[i].first, texts[i]));
    actions.push_back(Action::click(u"btnInfo"));
    return actions;
  }
};

}  // namespace

TEST_F(Xwqk, AGridOfThreeDegreesUnderFourHeadingsAtTheSystemsDefaultPosition) {
  general::XWQK form;
  EXPECT_EQ(form.caption(), u"学位情况");
  EXPECT_EQ(form.start_position(), ui::StartPosition::windows_default);
  EXPECT_EQ(form.default_button(), &form.btnInfo);
  const char16_t* headings[] = {u"获得年月", u"授予学位单位", u"专 业", u"导   师"};
  const char16_t* degrees[] = {u"学士", u"硕士", u"博士"};
  for (std::size_t i = 0; i < xwqk_storage.size(); ++i) {
    const ui::Control* box = form.find(xwqk_storage[i].first);
    ASSERT_NE(box, nullptr);
    const auto cell = form.layout().grid_cell(*box);
    ASSERT_TRUE(cell.has_value()) << text::to_utf8(box->name());
    EXPECT_EQ(static_cast<const ui::Label*>(cell->row_caption)->caption(), degrees[i / 4]);
    EXPECT_EQ(static_cast<const ui::Label*>(cell->heading)->caption(), headings[i % 4]);
    EXPECT_EQ(static_cast<const ui::TextBox*>(box)->max_length(), 0);  // no limit
  }
  for (auto [name, caption] : {std::pair{u"btnInfo", u"确定"}, {u"CommandButton1", u"清除"}, {u"btnClose", u"关闭"}})
    EXPECT_EQ(static_cast<ui::Button*>(form.find(name))->caption(), caption);
  EXPECT_EQ(form.layout().controls_in_order().size(), form.controls().size());
}

TEST_F(Xwqk, LoadShowsTheLabelWithoutTheMarkerAndTheElevenBookmarks) {
  for (const char* label : {"1998-07", "[录入修改]", "[录入修改]1998年7月"}) {
    SCOPED_TRACE(label);
    std::map<std::string, std::string> stored;
    for (std::size_t i = 1; i < xwqk_storage.size(); ++i) stored[xwqk_storage[i].second] = "内容" + std::to_string(i);
    open({.captions = {{"lblXWQK", label}}, .bookmarks = stored});
    show({Action::look()});
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"txtXS_NY"), text::remove_all(text::from_utf8(label), u"[录入修改]"));
    for (std::size_t i = 1; i < xwqk_storage.size(); ++i)
      EXPECT_EQ(look.value_of(xwqk_storage[i].first), text::from_utf8("内容" + std::to_string(i)));
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
    document::Application::instance().close_all();
  }
}

TEST_F(Xwqk, OkChecksNothingAndWritesTheLabelThenTheElevenTrimmed) {
  open();
  show(type_all_then_ok({u" 1998-07 ", u" 某大学 ", u"物理", u"张三 ", u"2001-07", u"某所", u" 光学", u"李四",
                         u"2005-07", u"某院", u"凝聚态", u"王五"}));
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "caption lblXWQK=1998-07", "bookmark S_3021=某大学",
                                "bookmark S_3022=物理", "bookmark S_3023=张三", "bookmark S_3024=2001-07",
                                "bookmark S_3025=某所", "bookmark S_3026=光学", "bookmark S_3027=李四",
                                "bookmark S_3028=2005-07", "bookmark S_3029=某院", "bookmark S_3030=凝聚态",
                                "bookmark S_3031=王五", "saved", "goto WP_6", "protected", "goto WP_6"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_6");
}

TEST_F(Xwqk, ABlankBachelorsYearAndMonthPutsTheMarkerOnTheLabel) {
  struct Case {
    const char* what;
    std::vector<const char16_t*> typed;  // storage order
    std::vector<std::string> stored;     // the label, then the eleven
  };
  const Case cases[] = {
      {"all empty", {u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u"", u""},
       {"[录入修改]", "", "", "", "", "", "", "", "", "", "", ""}},
      {"only the master's row", {u"", u"", u"", u"", u"2001-07", u"某所", u"光学", u"李四"},
       {"[录入修改]", "", "", "", "2001-07", "某所", "光学", "李四", "", "", "", ""}},
      {"spaces only", {u"   ", u"某大学"}, {"[录入修改]", "某大学", "", "", "", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> stored;
    for (std::size_t i = 1; i < xwqk_storage.size(); ++i) stored[xwqk_storage[i].second] = "旧";
    open({.captions = {{"lblXWQK", "1990-01"}}, .bookmarks = stored});
    std::vector<const char16_t*> typed = c.typed;
    typed.resize(xwqk_storage.size(), u"");
    show(type_all_then_ok(typed));
    EXPECT_TRUE(kit.message_texts().empty());
    std::vector<std::string> now{caption(u"lblXWQK")};
    for (std::size_t i = 1; i < xwqk_storage.size(); ++i)
      now.push_back(bookmark(text::from_utf8(xwqk_storage[i].second).c_str()));
    EXPECT_EQ(now, c.stored);
    EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
    EXPECT_NE(read_file(), file_bytes_at_open);  // saved
    document::Application::instance().close_all();
  }
}

TEST_F(Xwqk, ClearAnsweredNoChangesNothingAnsweredYesEmptiesTheSection) {
  std::map<std::string, std::string> stored;
  for (std::size_t i = 1; i < xwqk_storage.size(); ++i) stored[xwqk_storage[i].second] = "旧";
  open({.captions = {{"lblXWQK", "1998-07"}}, .bookmarks = stored});
  show({Action::type(u"txtXS_DW", u"新"), Action::click(u"CommandButton1"), Action::answer_no(), Action::look()});
  EXPECT_EQ(kit.message_texts(), Texts{u"确定要清除吗？"});
  EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
  EXPECT_EQ(kit.last_look().value_of(u"txtXS_DW"), u"新");
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show({Action::click(u"CommandButton1"), Action::answer_yes()});
  Happened expected{"unprotected", "caption lblXWQK=[录入修改]"};
  for (std::size_t i = 1; i < xwqk_storage.size(); ++i) expected.push_back("bookmark " + xwqk_storage[i].second + "=");
  for (const char* step : {"saved", "goto WP_6", "protected", "goto WP_6"}) expected.push_back(step);
  EXPECT_EQ(happened, expected);
}

TEST_F(Xwqk, CloseAndTheCloseBoxWriteAndSaveNothing) {
  open({.captions = {{"lblXWQK", "1998-07"}}});
  show({Action::type(u"txtXS_NY", u"改了"), Action::click(u"btnClose")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6", "goto WP_6"}));
  show({Action::type(u"txtXS_NY", u"又改了"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(caption(u"lblXWQK"), "1998-07");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(Xwqk, LoadStopsAtItsFirstFailureAndTheErrorReachesTheOpener) {
  struct Case {
    const char* missing;
    std::size_t read;  // boxes filled before the failing step
  };
  for (const Case& c : {Case{"lblXWQK", 0}, Case{"S_3025", 5}, Case{"S_3031", 11}}) {
    SCOPED_TRACE(c.missing);
    std::map<std::string, std::string> stored;
    for (std::size_t i = 1; i < xwqk_storage.size(); ++i) stored[xwqk_storage[i].second] = "有";
    open({.captions = {{"lblXWQK", "有"}}, .bookmarks = stored, .leave_out = {c.missing}});
    general::XWQK form;
    try {
      show_form(form, {});
      ADD_FAILURE() << "the load did not fail";
    } catch (const automation::AutomationError& e) {
      EXPECT_NE(e.description().find(text::from_utf8(c.missing)), text::Text::npos);
    }
    for (std::size_t i = 0; i < xwqk_storage.size(); ++i)
      EXPECT_EQ(static_cast<ui::TextBox*>(form.find(xwqk_storage[i].first))->text(), i < c.read ? u"有" : u"") << i;
    EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_6"}));
    EXPECT_EQ(read_file(), file_bytes_at_open);
    EXPECT_THROW(show({}), automation::AutomationError);
    document::Application::instance().close_all();
  }
}

TEST_F(Xwqk, RoundTripOnTheTemplateLeavesTheSectionAsItWas) {
  open_template();
  show(type_all_then_ok({u"1998-07", u"某大学", u"物理", u"张三", u"2001-07", u"某所", u"光学", u"李四", u"2005-07",
                         u"某院", u"凝聚态", u"王五"}));
  const std::vector<std::string> texts = section_texts();
  const std::string xml = document_xml();
  EXPECT_EQ(caption(u"lblXWQK"), "1998-07");
  EXPECT_EQ(bookmark(u"S_3031"), "王五");

  show({Action::look(), Action::click(u"btnInfo")});
  EXPECT_EQ(kit.last_look().value_of(u"txtXS_NY"), u"1998-07");
  EXPECT_EQ(kit.last_look().value_of(u"txtBS_DS"), u"王五");
  EXPECT_EQ(section_texts(), texts);
  EXPECT_EQ(document_xml(), xml);

  auto saved = document::Document::open(file);
  EXPECT_EQ(saved->control_caption(u"lblXWQK"), u"1998-07");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3025")), "某所");
}
