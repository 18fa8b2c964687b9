// The general edition's JBXX, played by the scripted user on real
// documents opened through ShowForm_JBXX: Load that stops at its first
// failing step, the nine checks in order, which typed texts are dates, the
// nationality and ethnic group pickers, every way out, and a round trip on
// the form template.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "editions/general/jbxx.h"
#include "tests/dialogs/jbxx_section.h"

using dialogs_test::Changes;
using dialogs_test::Happened;
using text::Text;
using ui::script::Action;
using ui::script::Event;
using dialogs_test::Actions;
using dialogs_test::operator+;
using Texts = std::vector<Text>;

namespace {

// The nationality comes from the picker only; these sections hold one.
const Changes with_nationality = {.bookmarks = {{"S_3011_1", "中国"}, {"S_3011", "156"}}};
const Changes& filled = dialogs_test::jbxx_general_filled;

Actions passing_input() {
  return {Action::type(u"txtName", u"张三"), Action::type(u"txtYear_1", u"1981-11-2"),
          Action::type(u"txtIDCard", u"110101198111020021"), Action::type(u"txtYear_2", u"2005-09-01"),
          Action::type(u"txtYear_3", u"2007-08-31")};
}

using JbxxGeneral = dialogs_test::JbxxTest;

}  // namespace

TEST_F(JbxxGeneral, LoadShowsWhatTheSectionHolds) {
  struct Case {
    const char* what;
    Changes section;
    Shown shown;
  };
  const Case cases[] = {
      {"a new form",
       {},
       {{u"txtName", u""}, {u"cboSex", u"男"}, {u"txtYear_1", u""}, {u"txtGJ", u"[disabled] "}, {u"txtGJ_ID", u""},
        {u"txtMZ", u"[disabled] "}, {u"txtYear_2", u""}, {u"txtYear_3", u""}}},
      {"a filled section",
       filled,
       {{u"txtName", u"张三"}, {u"cboSex", u"女"}, {u"txtYear_1", u"1981-11-2"}, {u"txtIDCard", u"110101198111020021"},
        {u"txtGJ", u"[disabled] 中国"}, {u"txtGJ_ID", u"156"}, {u"txtMZ", u"[disabled] 汉族"}, {u"txtMZ_ID", u"1"},
        {u"txtYear_2", u"2005-09-01"}, {u"txtYear_3", u"2007-08-31"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_load_shows(c.section, c.shown);
  }
}

TEST_F(JbxxGeneral, LoadStopsAtTheFirstFailingStepAndTheErrorReachesTheOpener) {
  Changes damaged = filled;
  damaged.leave_out = {"S_3011_1"};
  open(damaged);
  general::JBXX form;
  EXPECT_THROW(show_form(form, {Action::look()}), automation::AutomationError);
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
  // What Load did before the missing bookmark stays done; nothing after it.
  EXPECT_EQ(form.txtYear_1.text(), u"1981-11-2");
  EXPECT_EQ(form.txtIDCard.text(), u"110101198111020021");
  EXPECT_EQ(form.txtGJ_ID.caption(), u"");
  EXPECT_EQ(form.txtMZ.text(), u"");
  EXPECT_EQ(form.txtYear_3.text(), u"");
  // The Unload event put the document back in order.
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  kit.clear_pending();
  try {
    show({Action::look()});
    ADD_FAILURE() << "ShowForm_JBXX returned";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(e.description().find(u"S_3011_1"), Text::npos) << e.what();
  }
}

TEST_F(JbxxGeneral, OkWritesTheNameThenEveryBookmarkInOrderThenSavesJumpsAndProtects) {
  open({.bookmarks = {{"S_3011_1", "中国"}, {"S_3011", "156"}, {"S_3012_1", "汉族"}, {"S_3012", "1"}}});
  show({Action::type(u"txtName", u" 王五 "), Action::select(u"cboSex", u"女"), Action::type(u"txtYear_1", u" 1981-11-02 "),
        Action::type(u"txtIDCard", u" 110101811102002 "), Action::type(u"txtYear_2", u" 2005-9-1"),
        Action::type(u"txtYear_3", u"2007-8 "), Action::click(u"btnInfo")});
  EXPECT_TRUE(kit.message_texts().empty());
  // The entry and exit dates are written as typed.
  EXPECT_EQ(happened,
            (Happened{"unprotected", "caption lblName=王五", "bookmark S_3008_1=女", "bookmark S_3008=2",
                      "bookmark S_3009=1981-11-02", "bookmark S_3010=110101811102002", "bookmark S_3011_1=中国",
                      "bookmark S_3011=156", "bookmark S_3012_1=汉族", "bookmark S_3012=1",
                      "bookmark S_3013= 2005-9-1", "bookmark S_3014=2007-8 ", "saved", "goto WP_4", "protected",
                      "goto WP_4"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(JbxxGeneral, OkChecksInOrderAndTheFirstFailureWritesNothing) {
  struct Case {
    const char* what;
    Changes section;
    Actions changes;
    const char16_t* message;
    const char16_t* focus;
  };
  const Case cases[] = {
      {"blank name", with_nationality, {Action::type(u"txtName", u" ")}, u"请填写姓名！", u"txtName"},
      {"everything missing: the name first", {}, {Action::type(u"txtName", u""), Action::type(u"txtYear_1", u""),
        Action::type(u"txtYear_2", u"")}, u"请填写姓名！", u"txtName"},
      {"no birth date", with_nationality, {Action::type(u"txtYear_1", u"  ")}, u"请填写出生日期！", u"txtYear_1"},
      {"no identity card number", with_nationality, {Action::type(u"txtIDCard", u"")}, u"请填写身份证号！",
       u"txtIDCard"},
      {"no nationality", {}, {}, u"请选择国籍！", u"CommandButton1"},
      {"no entry date", with_nationality, {Action::type(u"txtYear_2", u" ")}, u"请填写进站时间！", u"txtYear_2"},
      {"an entry date that is none", with_nationality, {Action::type(u"txtYear_2", u"2005/09/01")},
       u"进站时间格式不正确！（如：1981-11-2）", u"txtYear_2"},
      {"no exit date", with_nationality, {Action::type(u"txtYear_3", u"")}, u"请填写预计出站时间！", u"txtYear_3"},
      {"an exit date that is none", with_nationality, {Action::type(u"txtYear_3", u"2007-02-30")},
       u"预计出站时间格式不正确！（如：1981-11-2）", u"txtYear_3"},
      {"exit on the entry day", with_nationality, {Action::type(u"txtYear_3", u"2005-9-1")},
       u"预计出站时间要晚于进站时间！", u"txtYear_3"},
      {"exit before entry", with_nationality, {Action::type(u"txtYear_3", u"2005-08-31")},
       u"预计出站时间要晚于进站时间！", u"txtYear_3"},
      {"the birth date's form and the card number are not checked", with_nationality,
       {Action::type(u"txtYear_1", u"八一年"), Action::type(u"txtIDCard", u"12345678901234567")}, nullptr, nullptr},
      {"exit the day after entry", with_nationality, {Action::type(u"txtYear_3", u"2005-09-02")}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_ok(c.section, passing_input() + c.changes, c.message, c.focus);
  }
}

// Which typed texts the general edition takes as dates: year-month-day with
// "-", month and day of one or two digits, or a year and month (the month's
// first day); the date must exist. Spaces around the text do not count.
TEST_F(JbxxGeneral, TypedDatesTakeTheFormsOfTheMessagesExample) {
  struct Case {
    const char16_t* typed;
    bool is_date;
  };
  const Case cases[] = {
      {u"1981-11-2", true},    {u"1981-11-02", true},  {u"1981-1-2", true},    {u"1981-01-02", true},
      {u"1981-11", true},      {u"1981-1", true},      {u" 1981-11-2 ", true}, {u"2000-2-29", true},
      {u"2001-2-29", false},   {u"1981-11-31", false}, {u"1981-13-1", false},  {u"1981-0-1", false},
      {u"1981-11-0", false},   {u"1981/11/2", false},  {u"1981.11.2", false},  {u"19811102", false},
      {u"81-11-2", false},     {u"1981-011-2", false}, {u"1981-11-002", false}, {u"1981-", false},
      {u"1981", false},        {u"1981 -11-2", false}, {u"1981年11月2日", false}, {u"１９８１-11-2", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::to_utf8(c.typed));
    open(with_nationality);
    show(passing_input() + Actions{Action::type(u"txtYear_2", c.typed), Action::type(u"txtYear_3", u"2099-1-1"),
                                   Action::click(u"btnInfo")});
    if (c.is_date) {
      EXPECT_TRUE(kit.message_texts().empty());
      EXPECT_EQ(bookmark(u"S_3013"), text::to_utf8(c.typed));  // as typed
    } else {
      EXPECT_EQ(kit.message_texts(), Texts{u"进站时间格式不正确！（如：1981-11-2）"});
    }
    document::Application::instance().close_all();
  }
}

TEST_F(JbxxGeneral, TheNationalityAndEthnicGroupPickersFillTheirBoxesAndOkWritesThem) {
  add_reference_database();
  open();
  show(passing_input() + Actions{Action::click(u"CommandButton1"),
                                 Action::dbl_click(u"ListBox1", u"840 : 美国").on(u"Basic_Info"),
                                 Action::click(u"CommandButton2"),
                                 Action::dbl_click(u"ListBox1", u"2 : 蒙古族").on(u"Basic_Info"), Action::look(),
                                 Action::click(u"btnInfo")});
  const auto shown = kit.events(Event::Kind::form_shown);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].caption, u"国家");
  EXPECT_EQ(shown[2].caption, u"民族");
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"txtGJ"), u"[disabled] 美国");
  EXPECT_EQ(look.value_of(u"txtGJ_ID"), u"840");
  EXPECT_EQ(look.value_of(u"txtMZ_ID"), u"2");
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(section_bookmarks(), (std::vector<std::string>{"男", "1", "1981-11-2", "110101198111020021", "美国", "840",
                                                           "蒙古族", "2", "2005-09-01", "2007-08-31"}));

  // A cleared nationality is none: asked for, and nothing written.
  show(passing_input() + Actions{Action::click(u"CommandButton1"), Action::click(u"CommandButton3").on(u"Basic_Info"),
                                 Action::answer_yes(), Action::click(u"btnInfo")});
  EXPECT_EQ(kit.message_texts(), (Texts{u"确定要清除吗？", u"请选择国籍！"}));
  EXPECT_EQ(kit.focus_moves(), Texts{u"CommandButton1"});
  EXPECT_EQ(bookmark(u"S_3011_1"), "美国");
}

TEST_F(JbxxGeneral, ClearAnsweredNoChangesNothingAndYesEmptiesTheSectionInOrder) {
  open(filled);
  show({Action::click(u"CommandButton3"), Action::answer_no(), Action::look()});
  EXPECT_EQ(kit.events(Event::Kind::message).at(0).text, u"确定要清除吗？");
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show({Action::click(u"CommandButton3"), Action::answer_yes()});
  Happened cleared = {"unprotected", "caption lblName=[录入修改]"};
  for (const std::string& name : bookmark_names()) cleared.push_back("bookmark " + name + "=");
  for (const char* step : {"saved", "goto WP_4", "protected", "goto WP_4"}) cleared.push_back(step);
  EXPECT_EQ(happened, cleared);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(JbxxGeneral, CloseAndTheCloseBoxWriteAndSaveNothing) {
  open(filled);
  show({Action::type(u"txtName", u"改了"), Action::click(u"btnClose")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4", "goto WP_4"}));
  show({Action::type(u"txtYear_2", u"2010-1-1"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(JbxxGeneral, OnTheFormTemplateAFilledSectionSurvivesAnUnchangedOk) {
  open_template();
  // The template's nationality, as a picking would leave it.
  doc->unprotect(core::settings().protection_password());
  doc->set_bookmark_text(u"S_3011_1", u"中国");
  doc->set_bookmark_text(u"S_3011", u"156");
  show(passing_input() + Actions{Action::click(u"btnInfo")});
  ASSERT_TRUE(kit.message_texts().empty());
  const std::vector<std::string> written = section_bookmarks();
  EXPECT_EQ(written, (std::vector<std::string>{"男", "1", "1981-11-2", "110101198111020021", "中国", "156", "", "",
                                               "2005-09-01", "2007-08-31"}));
  show({Action::click(u"btnInfo")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(section_bookmarks(), written);
  auto saved = document::Document::open(file);
  EXPECT_EQ(saved->control_caption(u"lblName"), u"张三");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3014")), "2007-08-31");
}
