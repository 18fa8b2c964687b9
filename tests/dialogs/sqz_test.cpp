// SQZ, the applicant, played by the scripted user on real documents opened
// through ShowForm_SQZ, in the edition this program is built for. The
// general edition jumps to the way-point before it saves and takes a name
// of any length; the rest is the same.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/form_object.h"
#include "dialogs/sqz.h"
#include "dialogs/today.h"
#include "picker/module1.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/dialogs/sqz_section.h"

using automation::Variant;
using dialogs_test::Changes;
using dialogs_test::filled_applicant;
using dialogs_test::Happened;
using ui::script::Action;
using ui::script::Event;
using Texts = std::vector<text::Text>;

namespace {

const bool general_edition = core::edition().kind == core::Edition::general;

// What every commit and clear ends with: save and jump (the general
// edition the other way round), then the Unload event's protect and jump;
// the protect after it has nothing left to do.
Happened ending() {
  if (general_edition) return {"goto WP_3", "saved", "protected", "goto WP_3"};
  return {"saved", "goto WP_3", "protected", "goto WP_3"};
}

Happened then(Happened writes, const Happened& tail) {
  writes.insert(writes.end(), tail.begin(), tail.end());
  return writes;
}

const char16_t* const bookmarks[] = {u"S_1002", u"S_1003", u"S_1004", u"S_1005", u"S_1006", u"S_1007",
                                     u"S_1008", u"S_1009", u"S_1010", u"S_1011", u"S_1012", u"S_1013"};
const char16_t* const boxes[] = {u"txtID",   u"txtSZDW", u"txtXMMC",   u"txtYJFX", u"txtTXDZ",  u"txtZip",
                                 u"txtMail", u"txtTel",  u"txtMobile", u"txtYear", u"txtMonth", u"txtDay"};

class Sqz : public dialogs_test::DialogTest {
 protected:
  Sqz() : DialogTest(dialogs_test::sqz_section) {}
  void show(std::vector<Action> actions) { DialogTest::show(u"ShowForm_SQZ", {}, std::move(actions)); }
  // Every bookmark and label of the section, in the order OK writes them.
  std::vector<std::string> section_now() {
    std::vector<std::string> now{caption(u"lblUserName"), caption(u"lblName")};
    for (const char16_t* b : bookmarks) now.push_back(bookmark(b));
    now.push_back(caption(u"label_1014"));
    return now;
  }
};

}  // namespace

TEST_F(Sqz, LoadReadsEveryItemTheNameWithoutTheEntryMarker) {
  const std::pair<std::string, const char16_t*> names[] = {
      {"[录入修改]", u""}, {"[录入修改]张三", u"张三"}, {"张[录入修改]三 ", u"张三 "}, {" 李四", u" 李四"}};
  for (const auto& [shown, loaded] : names) {
    SCOPED_TRACE(shown);
    Changes changes = filled_applicant();
    changes.captions["lblUserName"] = shown;
    changes.captions["lblName"] = "不读";  // written only
    open(changes);
    show({Action::look()});
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"txtUserName"), text::Text(loaded));
    const char16_t* expected[] = {u"12345",         u"[disabled] 北京大学", u"某项目",  u"凝聚态物理",
                                  u"北京市海淀区颐和园路5号", u"100871", u"zhangsan@example.com",
                                  u"010-62751234",  u"13800000000",         u"2009",    u"3",
                                  u"15"};
    for (std::size_t i = 0; i < std::size(boxes); ++i)
      EXPECT_EQ(look.value_of(boxes[i]), text::Text(expected[i])) << text::to_utf8(boxes[i]);
    EXPECT_EQ(look.value_of(u"deptid"), text::Text(u"[hidden] 10001"));
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_3"}));  // closed by the close box
    document::Application::instance().close_all();
  }
}

TEST_F(Sqz, EmptyDatePartsLoadAsTodayEachOnItsOwnWithoutLeadingZeros) {
  struct Case {
    dialogs::CalendarDate today;
    std::map<std::string, std::string> stored;
    const char16_t* year;
    const char16_t* month;
    const char16_t* day;
  };
  const Case cases[] = {
      {{2024, 1, 1}, {}, u"2024", u"1", u"1"},
      {{2023, 12, 31}, {}, u"2023", u"12", u"31"},
      {{2024, 2, 29}, {}, u"2024", u"2", u"29"},
      {{2024, 2, 29}, {{"S_1011", "2009"}, {"S_1013", "03"}}, u"2009", u"2", u"03"},  // only the month from today
      {{2024, 2, 29}, {{"S_1012", "7"}}, u"2024", u"7", u"29"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month) + "-" + std::to_string(c.today.day));
    dialogs::FixedToday fixed(c.today);
    open({.bookmarks = c.stored});
    show({Action::look()});
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(u"txtYear"), text::Text(c.year));
    EXPECT_EQ(look.value_of(u"txtMonth"), text::Text(c.month));
    EXPECT_EQ(look.value_of(u"txtDay"), text::Text(c.day));
    document::Application::instance().close_all();
  }
}

TEST_F(Sqz, DialogShowsEveryControlWithItsCaptionAndLimits) {
  open();
  show({Action::look()});
  EXPECT_EQ(kit.events(Event::Kind::form_shown).at(0).caption, u"申请者信息");
  const Event look = kit.last_look();
  const std::pair<const char16_t*, const char16_t*> captions[] = {
      {u"Label1", u"申请者："},   {u"Label2", u"博士后全国统一编号："}, {u"Label3", u"设站单位："},
      {u"Label4", u"项目名称："}, {u"Label5", u"研究方向："},         {u"Label6", u"通讯地址："},
      {u"Label7", u"邮政编码："}, {u"Label8", u"E-Mail："},           {u"Label9", u"固定电话："},
      {u"Label10", u"移动电话："}, {u"Label11", u"申请日期："},        {u"Label12", u"年"},
      {u"Label13", u"月"},        {u"Label14", u"日"},                 {u"CommandButton3", u"↑"},
      {u"CommandButton1", u"确定"}, {u"CommandButton4", u"清除"},      {u"CommandButton2", u"取消"}};
  for (auto [name, caption] : captions) EXPECT_EQ(look.value_of(name), text::Text(caption)) << text::to_utf8(name);

  // What typing keeps: the limits of the boxes (the general edition's name has none).
  dialogs::SQZ form;
  const std::pair<ui::TextBox*, int> limits[] = {{&form.txtUserName, general_edition ? 0 : 10},
                                                 {&form.txtID, 5},
                                                 {&form.txtZip, 10},
                                                 {&form.txtYear, 4},
                                                 {&form.txtMonth, 2},
                                                 {&form.txtDay, 2},
                                                 {&form.txtMail, 0}};
  for (auto [box, limit] : limits) {
    SCOPED_TRACE(text::to_utf8(box->name()));
    EXPECT_EQ(box->max_length(), limit);
    box->type_text(u"一二三四五六七八九十甲乙");
    EXPECT_EQ(box->text().size(), limit == 0 ? 12u : static_cast<std::size_t>(limit));
  }
  EXPECT_FALSE(form.txtSZDW.enabled());
  EXPECT_FALSE(form.deptid.visible());
  EXPECT_EQ(form.default_button(), &form.CommandButton1);
}

TEST_F(Sqz, OkWritesTheNameAsTypedToBothLabelsThenTrimmedBookmarksThenTheCode) {
  Changes changes = filled_applicant();
  changes.captions["lblName"] = "旧名字";
  open(changes);
  show({Action::type(u"txtUserName", u" 王五 "), Action::type(u"txtID", u"54321"), Action::type(u"txtXMMC", u" 新项目 "),
        Action::type(u"txtMail", u""), Action::type(u"txtTel", u""), Action::type(u"txtMobile", u""),
        Action::type(u"txtYear", u"2010"), Action::type(u"txtMonth", u"3"), Action::type(u"txtDay", u" 9 "),
        Action::click(u"CommandButton1")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(happened,
            then({"unprotected", "caption lblUserName= 王五 ", "caption lblName= 王五 ", "bookmark S_1002=54321",
                  "bookmark S_1003=北京大学", "bookmark S_1004=新项目", "bookmark S_1005=凝聚态物理",
                  "bookmark S_1006=北京市海淀区颐和园路5号", "bookmark S_1007=100871", "bookmark S_1008=",
                  "bookmark S_1009=", "bookmark S_1010=", "bookmark S_1011=2010", "bookmark S_1012=3",
                  "bookmark S_1013=9", "caption label_1014=10001"},
                 ending()));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_3");
  EXPECT_EQ(kit.pending(), 0u);
}

TEST_F(Sqz, EachCheckInItsOrderRefusesWithItsMessageAndFocusAndWritesNothing) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> stored;  // over the filled applicant
    std::vector<Action> typed;
    const char16_t* message;
    const char16_t* focus;  // none: the focus stays
  };
  const Case cases[] = {
      {"blank name", {}, {Action::type(u"txtUserName", u"  ")}, u"请填写申请者！", u"txtUserName"},
      {"blank name and number: the first check speaks",
       {},
       {Action::type(u"txtUserName", u""), Action::type(u"txtID", u"")},
       u"请填写申请者！",
       u"txtUserName"},
      {"blank number", {}, {Action::type(u"txtID", u" ")}, u"请填写博士后全国统一编号！", u"txtID"},
      {"no unit", {{"S_1003", ""}}, {}, u"请选择设站单位！", u"CommandButton3"},
      {"the picker's cleared unit", {{"S_1003", " [录入修改] "}}, {}, u"请选择设站单位！", u"CommandButton3"},
      {"blank project", {}, {Action::type(u"txtXMMC", u"")}, u"请填写项目名称！", u"txtXMMC"},
      {"blank direction", {}, {Action::type(u"txtYJFX", u" ")}, u"请填写研究方向！", u"txtYJFX"},
      {"blank address", {}, {Action::type(u"txtTXDZ", u"")}, u"请填写通讯地址！", u"txtTXDZ"},
      {"blank postcode", {}, {Action::type(u"txtZip", u"   ")}, u"请填写邮政编码！", u"txtZip"},
      {"e-mail without a dot",
       {},
       {Action::type(u"txtMail", u"zhangsan@example")},
       u"E-mail格式不正确！（如：zhangsan@example.com）",
       u"txtMail"},
      {"e-mail without an at",
       {},
       {Action::type(u"txtMail", u"zhangsan.example.com")},
       u"E-mail格式不正确！（如：zhangsan@example.com）",
       u"txtMail"},
      {"telephone of 9 characters",
       {},
       {Action::type(u"txtTel", u"010-12345")},
       u"固定电话格式不正确！（如：010-12345678）",
       u"txtTel"},
      {"telephone without a dash",
       {},
       {Action::type(u"txtTel", u"0101234567")},
       u"固定电话格式不正确！（如：010-12345678）",
       u"txtTel"},
      {"no day", {}, {Action::type(u"txtDay", u"")}, u"请填写申请日期！", nullptr},
      {"blank year", {}, {Action::type(u"txtYear", u" ")}, u"请填写申请日期！", nullptr},
      {"30 February", {}, {Action::type(u"txtYear", u"2009"), Action::type(u"txtMonth", u"2"),
                           Action::type(u"txtDay", u"30")}, u"申请日期不正确！", nullptr},
      {"29 February of a common year", {}, {Action::type(u"txtYear", u"2023"), Action::type(u"txtMonth", u"02"),
                                            Action::type(u"txtDay", u"29")}, u"申请日期不正确！", nullptr},
      {"month 13", {}, {Action::type(u"txtMonth", u"13")}, u"申请日期不正确！", nullptr},
      {"a two-digit year", {}, {Action::type(u"txtYear", u"09")}, u"申请日期不正确！", nullptr},
      {"a day that is no number", {}, {Action::type(u"txtDay", u"1日")}, u"申请日期不正确！", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit.clear_log();
    Changes changes = filled_applicant();
    for (const auto& [name, text] : c.stored) changes.bookmarks[name] = text;
    open(changes);
    std::vector<Action> actions = c.typed;
    actions.push_back(Action::type(u"txtMobile", u"还在"));
    actions.push_back(Action::click(u"CommandButton1"));
    actions.push_back(Action::look());
    show(actions);
    ASSERT_EQ(kit.message_texts(), Texts{c.message});
    EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
    EXPECT_EQ(kit.events(Event::Kind::message)[0].buttons, u"ok");
    EXPECT_EQ(kit.focus_moves(), c.focus ? Texts{c.focus} : Texts{});
    EXPECT_EQ(kit.last_look().value_of(u"txtMobile"), text::Text(u"还在"));  // open, input kept
    EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_3"}));
    EXPECT_EQ(read_file(), file_bytes_at_open);
    document::Application::instance().close_all();
  }
}

TEST_F(Sqz, OptionalAndLooselyCheckedFieldsPass) {
  struct Case {
    const char16_t* box;
    const char16_t* typed;
    const char* stored;
  };
  const Case cases[] = {
      {u"txtMail", u"", ""},                         // no e-mail
      {u"txtMail", u"  ", ""},
      {u"txtMail", u"a.b@c", "a.b@c"},               // "@" and "." in any order
      {u"txtTel", u"", ""},                          // no telephone
      {u"txtTel", u"0101-23456", "0101-23456"},      // exactly 10 characters with a dash
      {u"txtTel", u" 010-123456", "010-123456"},     // 10 as typed, stored trimmed
      {u"txtMobile", u"", ""},                       // the mobile is never checked
      {u"txtMobile", u"不详", "不详"},
      {u"txtDay", u"09", "09"},                      // stored as typed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::to_utf8(c.box) + "=" + text::to_utf8(c.typed));
    kit.clear_log();
    open(filled_applicant());
    show({Action::type(c.box, c.typed), Action::click(u"CommandButton1")});
    EXPECT_TRUE(kit.message_texts().empty());
    const char16_t* mark = text::Text(c.box) == u"txtMail" ? u"S_1008" : text::Text(c.box) == u"txtTel" ? u"S_1009"
                           : text::Text(c.box) == u"txtMobile"                                          ? u"S_1010"
                                                                                                        : u"S_1013";
    EXPECT_EQ(bookmark(mark), c.stored);
    document::Application::instance().close_all();
  }
  // A leap day as the application date.
  open(filled_applicant());
  show({Action::type(u"txtYear", u"2024"), Action::type(u"txtMonth", u"2"), Action::type(u"txtDay", u"29"),
        Action::click(u"CommandButton1")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(bookmark(u"S_1013"), "29");
}

TEST_F(Sqz, ClearAnsweredNoChangesNothingAnsweredYesEmptiesTheSection) {
  open(filled_applicant());
  show({Action::type(u"txtXMMC", u"改了"), Action::click(u"CommandButton4"), Action::answer_no(), Action::look()});
  auto boxes = kit.events(Event::Kind::message);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"确定要清除吗？");
  EXPECT_EQ(boxes[0].title, u"提示");
  EXPECT_EQ(boxes[0].buttons, u"yes_no");
  EXPECT_EQ(kit.last_look().value_of(u"txtXMMC"), text::Text(u"改了"));
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_3"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show({Action::type(u"txtXMMC", u"不写"), Action::click(u"CommandButton4"), Action::answer_yes()});
  Happened cleared{"unprotected", "caption lblUserName=[录入修改]", "caption lblName=[录入修改]"};
  for (const char16_t* b : bookmarks) cleared.push_back("bookmark " + text::to_utf8(b) + "=");
  cleared.push_back("caption label_1014=");
  EXPECT_EQ(happened, then(cleared, ending()));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_3");
  EXPECT_EQ(section_now(), (std::vector<std::string>{"[录入修改]", "[录入修改]", "", "", "", "", "", "", "", "", "",
                                                     "", "", "", ""}));
}

TEST_F(Sqz, CancelAndTheCloseBoxWriteNothingAndLeaveTheFormProtectedAtTheWayPoint) {
  open(filled_applicant());
  show({Action::type(u"txtXMMC", u"改了"), Action::click(u"CommandButton2")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_3", "goto WP_3"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_3");

  show({Action::type(u"txtXMMC", u"又改了"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_3"}));
  EXPECT_EQ(kit.events(Event::Kind::form_closed).back().how, u"close_box");
  EXPECT_EQ(read_file(), file_bytes_at_open);
}

TEST_F(Sqz, AFailingLoadFillsWhatItCanShowsTheLastErrorClosesUnshownAndTellsTheOpener) {
  open({.captions = {{"lblUserName", "张三"}},
        .bookmarks = {{"S_1002", "12345"}, {"S_1004", "项目"}},
        .leave_out = {"S_1003", "label_1014"}});
  dialogs::SQZ form;
  try {
    show_form(form, {Action::look()});
    ADD_FAILURE() << "the opener heard nothing";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(e.description().find(u"申请者信息"), text::Text::npos) << text::to_utf8(e.description());
    EXPECT_NE(e.description().find(u"label_1014"), text::Text::npos) << text::to_utf8(e.description());
  }
  // The last error is shown, once, under 提示.
  ASSERT_EQ(kit.message_texts().size(), 1u);
  EXPECT_NE(kit.message_texts()[0].find(u"label_1014"), text::Text::npos);
  EXPECT_EQ(kit.events(Event::Kind::message)[0].title, u"提示");
  EXPECT_TRUE(kit.events(Event::Kind::form_shown).empty());
  EXPECT_EQ(kit.pending(), 1u);  // the look never happened
  kit.clear_pending();
  // Every other item was read.
  EXPECT_EQ(form.txtUserName.text(), u"张三");
  EXPECT_EQ(form.txtID.text(), u"12345");
  EXPECT_EQ(form.txtXMMC.text(), u"项目");
  EXPECT_FALSE(form.txtYear.text().empty());
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_3"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(read_file(), file_bytes_at_open);

  // Through ShowForm_SQZ the macro gets the error.
  EXPECT_THROW(show({}), automation::AutomationError);
}

TEST_F(Sqz, HostUnitButtonAsksThePickerForUnitsIntoTheNameBoxAndTheHiddenCode) {
  fixtures::EditionFolder with_database;  // Info_DB.dat for the picker
  picker::module1().PickUnitType = 0;
  Changes changes = filled_applicant();
  changes.bookmarks["S_1003"] = "";
  changes.captions["label_1014"] = "";
  open(changes);
  show({Action::click(u"CommandButton3"), Action::look().on(u"Basic_Info"),
        Action::select(u"ListBox1", u"10003 : 清华大学").on(u"Basic_Info"),
        Action::click(u"CommandButton2").on(u"Basic_Info"), Action::look(), Action::click(u"CommandButton1")});
  ASSERT_EQ(kit.events(Event::Kind::form_shown).size(), 2u);
  EXPECT_EQ(kit.events(Event::Kind::form_shown)[1].caption, u"设站单位");
  const Event after_pick = kit.last_look();
  EXPECT_EQ(after_pick.value_of(u"txtSZDW"), text::Text(u"[disabled] 清华大学"));
  EXPECT_EQ(after_pick.value_of(u"deptid"), text::Text(u"[hidden] 10003"));
  EXPECT_EQ(picker::module1().PickInfoType, 1);
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(bookmark(u"S_1003"), "清华大学");
  EXPECT_EQ(caption(u"label_1014"), "10003");

  // The unit kind is whatever the request holds: a kind 3 left over lists kind 3 alone.
  picker::module1().PickUnitType = 3;
  kit.clear_log();
  show({Action::click(u"CommandButton3"), Action::select(u"ListBox1", u"10003 : 清华大学").on(u"Basic_Info"),
        Action::select(u"ListBox1", u"20001 : L'Oréal中国研发中心").on(u"Basic_Info"),
        Action::click(u"CommandButton4").on(u"Basic_Info"), Action::close()});
  ASSERT_EQ(kit.events(Event::Kind::script_error).size(), 1u);  // 清华大学 is of kind 2
  EXPECT_NE(kit.events(Event::Kind::script_error)[0].text.find(u"清华大学"), text::Text::npos);
  EXPECT_EQ(caption(u"label_1014"), "10003");  // cancelled: nothing changed
  picker::module1().PickUnitType = 0;

  // The picker's clear leaves the marker and no code: OK then asks for a unit.
  kit.clear_log();
  show({Action::click(u"CommandButton3"), Action::click(u"CommandButton3").on(u"Basic_Info"),
        Action::answer_yes(), Action::look(), Action::click(u"CommandButton1")});
  EXPECT_EQ(kit.last_look().value_of(u"txtSZDW"), text::Text(u"[disabled] [录入修改]"));
  EXPECT_EQ(kit.last_look().value_of(u"deptid"), text::Text(u"[hidden] "));
  EXPECT_EQ(kit.message_texts(), (Texts{u"确定要清除吗？", u"请选择设站单位！"}));
  EXPECT_EQ(kit.focus_moves(), Texts{u"CommandButton3"});
  EXPECT_EQ(bookmark(u"S_1003"), "清华大学");
}

TEST_F(Sqz, OnTheFormTemplateOkFillsTheSectionAndAnotherOpeningWritesItBackUnchanged) {
  dialogs::FixedToday fixed({2023, 12, 31});
  open_template();
  const text::Text basic_info_before = doc->bookmark_text(u"S_3007");
  show({Action::look()});
  EXPECT_EQ(kit.last_look().value_of(u"txtUserName"), text::Text(u""));  // the template's marker
  EXPECT_EQ(kit.last_look().value_of(u"txtMonth"), text::Text(u"12"));

  fixtures::EditionFolder with_database;  // the host unit from the picker
  show({Action::click(u"CommandButton3"), Action::select(u"ListBox1", u"10001 : 北京大学").on(u"Basic_Info"),
        Action::click(u"CommandButton2").on(u"Basic_Info"), Action::type(u"txtUserName", u"张三"), Action::type(u"txtID", u"12345"), Action::type(u"txtXMMC", u"某项目"),
        Action::type(u"txtYJFX", u"凝聚态物理"), Action::type(u"txtTXDZ", u"北京市海淀区"),
        Action::type(u"txtZip", u"100871"), Action::type(u"txtMail", u"zhangsan@example.com"),
        Action::type(u"txtTel", u"010-62751234"), Action::type(u"txtMobile", u"13800000000"),
        Action::click(u"CommandButton1")});
  EXPECT_TRUE(kit.message_texts().empty());
  const std::vector<std::string> filled{"张三",   "张三",   "12345",        "北京大学",     "某项目",
                                        "凝聚态物理", "北京市海淀区", "100871", "zhangsan@example.com",
                                        "010-62751234", "13800000000", "2023", "12", "31", "10001"};
  EXPECT_EQ(section_now(), filled);
  EXPECT_EQ(doc->bookmark_text(u"S_3007"), basic_info_before);

  // The saved file, opened on its own, holds the section.
  {
    auto saved = document::Document::open(file);
    EXPECT_EQ(saved->control_caption(u"lblUserName"), u"张三");
    EXPECT_EQ(saved->control_caption(u"lblName"), u"张三");
    EXPECT_EQ(saved->control_caption(u"label_1014"), u"10001");
    EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_1008")), "zhangsan@example.com");
  }

  // Reopened and confirmed without a change: the section stays as it was.
  show({Action::click(u"CommandButton1")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(section_now(), filled);
}

