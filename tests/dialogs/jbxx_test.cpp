// The special edition's JBXX, played by the scripted user on real
// documents opened through ShowForm_JBXX: its lists at fixed dates, Load
// from filled, odd and damaged sections, the twelve checks in order, the
// four pickers, every way out, and a round trip on the form template.

#include <gtest/gtest.h>

#include "dialogs/today.h"
#include "editions/special/jbxx.h"
#include "tests/dialogs/jbxx_section.h"

using dialogs_test::Happened;
using text::Text;
using ui::script::Action;
using ui::script::Event;
using dialogs_test::Actions;
using dialogs_test::operator+;
using Texts = std::vector<Text>;

namespace {

Texts years(int first, int last) {
  Texts t;
  for (int y = first; y <= last; ++y) t.push_back(text::number(y));
  return t;
}

Texts two_digit(int first, int last) {
  Texts t;
  for (int n = first; n <= last; ++n) t.push_back((n < 10 ? u"0" : u"") + text::number(n));
  return t;
}

Texts with_empty_first(Texts t) {
  t.insert(t.begin(), Text());
  return t;
}

// Enough for OK on an empty section: the birth date stays 1960-01-01.
Actions passing_input() {
  return {Action::type(u"txtName", u"张三"),    Action::type(u"txtIDCard", u"110101196001010021"),
          Action::select(u"Combo4", u"2005"), Action::select(u"Combo5", u"09"),
          Action::select(u"Combo6", u"2007"), Action::select(u"Combo7", u"09")};
}

using Jbxx = dialogs_test::JbxxTest;

}  // namespace

TEST_F(Jbxx, ListsFollowTheClockWhenTheDialogLoads) {
  const dialogs::CalendarDate days[] = {{2024, 1, 1}, {2023, 12, 31}, {2024, 2, 29}};
  for (const dialogs::CalendarDate& today : days) {
    SCOPED_TRACE(today.year * 10000 + today.month * 100 + today.day);
    dialogs::FixedToday fixed(today);
    open();
    special::JBXX form;
    show_form(form, {Action::look()});
    EXPECT_EQ(form.Combo1.items(), years(1960, today.year));
    EXPECT_EQ(form.Combo4.items(), with_empty_first(years(2000, today.year)));
    EXPECT_EQ(form.Combo6.items(), with_empty_first(years(2000, today.year + 5)));
    EXPECT_EQ(form.Combo8.items(), with_empty_first(years(2000, today.year + 5)));
    EXPECT_EQ(form.Combo2.items(), two_digit(1, 12));
    for (ui::ComboBox* month : {&form.Combo5, &form.Combo7, &form.Combo9})
      EXPECT_EQ(month->items(), with_empty_first(two_digit(1, 12)));
    EXPECT_EQ(form.Combo3.items(), two_digit(1, 31));
    EXPECT_EQ(form.cboSex.items(), (Texts{u"男", u"女"}));
    EXPECT_EQ(form.txtDP.items(),
              (Texts{u"", u"中国共产党", u"中国国民党革命委员会", u"中国民主同盟", u"中国民主建国会", u"中国民主促进会",
                     u"中国农工民主党", u"中国致公党", u"九三学社", u"台湾民主自治同盟", u"群众"}));
    document::Application::instance().close_all();
  }
}

TEST_F(Jbxx, LoadShowsWhatTheSectionHolds) {
  struct Case {
    const char* what;
    dialogs_test::Changes section;
    Shown shown;
  };
  const Case cases[] = {
      {"a new form: 1960-01-01, 男, the other lists at their empty item",
       {},
       {{u"txtName", u""}, {u"cboSex", u"男"}, {u"Combo1", u"1960"}, {u"Combo2", u"01"}, {u"Combo3", u"01"},
        {u"txtDP", u""}, {u"Combo4", u""}, {u"Combo5", u""}, {u"Combo6", u""}, {u"Combo7", u""},
        {u"Combo8", u""}, {u"Combo9", u""}, {u"txtMZ", u"[disabled] "}, {u"txtMZ_ID", u""}}},
      {"a filled section",
       dialogs_test::jbxx_special_filled,
       {{u"txtName", u"张三"}, {u"cboSex", u"女"}, {u"Combo1", u"1981"}, {u"Combo2", u"11"}, {u"Combo3", u"02"},
        {u"txtIDCard", u"110101198111020021"}, {u"txtZCJRCXMCH", u"教授"}, {u"txtDP", u"九三学社"},
        {u"txtMZ", u"[disabled] 汉族"}, {u"txtMZ_ID", u"1"}, {u"Combo4", u"2005"}, {u"Combo5", u"09"},
        {u"Combo6", u"2007"}, {u"Combo7", u"09"}, {u"Combo8", u"2008"}, {u"Combo9", u"03"},
        {u"txtYJXK", u"数学"}, {u"txtLDZ", u"北京大学"}, {u"txtGZZ", u"某某集团"}}},
      {"texts that are none of the lists' items keep those lists where they were",
       {.captions = {{"lblName", "李四[录入修改]"}},
        .bookmarks = {{"S_3008_1", "未知"}, {"S_3009", "1955-03-04"}, {"S_3011", "无党派"}, {"S_3013", "1999-05"},
                      {"S_3014", "2999-12"}, {"S_3015", "2008"}}},
       {{u"txtName", u"李四"}, {u"cboSex", u"男"}, {u"Combo1", u"1960"}, {u"Combo2", u"03"}, {u"Combo3", u"04"},
        {u"txtDP", u""}, {u"Combo4", u""}, {u"Combo5", u"05"}, {u"Combo6", u""}, {u"Combo7", u"12"},
        {u"Combo8", u"2008"}, {u"Combo9", u""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_load_shows(c.section, c.shown);
  }
}

TEST_F(Jbxx, LoadGoesOnSilentlyPastMissingItems) {
  dialogs_test::Changes damaged = dialogs_test::jbxx_special_filled;
  damaged.leave_out = {"lblName", "S_3009", "S_3013", "S_3017"};
  open(damaged);
  show({Action::look()});
  EXPECT_TRUE(kit.message_texts().empty());
  ASSERT_EQ(kit.events(Event::Kind::form_shown).size(), 1u);
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"txtName"), u"");
  EXPECT_EQ(look.value_of(u"cboSex"), u"女");
  EXPECT_EQ(look.value_of(u"Combo1"), u"1960");  // as the lists left it
  EXPECT_EQ(look.value_of(u"txtIDCard"), u"110101198111020021");
  EXPECT_EQ(look.value_of(u"Combo4"), u"");
  EXPECT_EQ(look.value_of(u"Combo6"), u"2007");
  EXPECT_EQ(look.value_of(u"txtLDZ"), u"");
  EXPECT_EQ(look.value_of(u"txtGZZ"), u"某某集团");
}

TEST_F(Jbxx, OkWritesTheNameThenEveryBookmarkInOrderThenSavesJumpsAndProtects) {
  open();
  show({Action::type(u"txtName", u"  王五 "), Action::select(u"cboSex", u"女"), Action::select(u"Combo1", u"1981"),
        Action::select(u"Combo2", u"11"), Action::select(u"Combo3", u"02"),
        Action::type(u"txtIDCard", u"110101198111020021"), Action::type(u"txtZCJRCXMCH", u" 研究员 "),
        Action::select(u"txtDP", u"中国民主同盟"), Action::select(u"Combo4", u"2005"), Action::select(u"Combo5", u"09"),
        Action::select(u"Combo6", u"2007"), Action::select(u"Combo7", u"09"), Action::select(u"Combo8", u"2008"),
        Action::select(u"Combo9", u"03"), Action::type(u"txtYJXK", u" 数学 "), Action::type(u"txtLDZ", u"北京大学"),
        Action::type(u"txtGZZ", u"某某集团"), Action::click(u"btnInfo")});
  EXPECT_TRUE(kit.message_texts().empty());
  // The trimmed texts lose their spaces; the station's discipline is written as it stands.
  EXPECT_EQ(happened,
            (Happened{"unprotected", "caption lblName=王五", "bookmark S_3008_1=女", "bookmark S_3008=2",
                      "bookmark S_3009=1981-11-02", "bookmark S_3012=110101198111020021", "bookmark S_3192=研究员",
                      "bookmark S_3011=中国民主同盟", "bookmark S_3010_1=", "bookmark S_3010=",
                      "bookmark S_3013=2005-09", "bookmark S_3014=2007-09", "bookmark S_3015=2008-03",
                      "bookmark S_3016= 数学 ", "bookmark S_3017=北京大学", "bookmark S_3018=某某集团", "saved",
                      "goto WP_4", "protected", "goto WP_4"}));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(kit.pending(), 0u);
}

TEST_F(Jbxx, OkChecksInOrderAndTheFirstFailureWritesNothing) {
  struct Case {
    const char* what;
    Actions changes;
    const char16_t* message;  // none: OK passes
    const char16_t* focus;
  };
  const Case cases[] = {
      {"blank name", {Action::type(u"txtName", u"  ")}, u"请填写姓名！", u"txtName"},
      {"every check fails: the name is asked for first",
       {Action::type(u"txtName", u""), Action::type(u"txtIDCard", u""), Action::select(u"Combo4", u""),
        Action::select(u"Combo5", u""), Action::select(u"Combo6", u""), Action::select(u"Combo7", u"")},
       u"请填写姓名！", u"txtName"},
      {"30 February", {Action::select(u"Combo2", u"02"), Action::select(u"Combo3", u"30")},
       u"出生日期格式不正确！（如：1981-11-02）！", u"Combo3"},
      {"31 April", {Action::select(u"Combo2", u"04"), Action::select(u"Combo3", u"31")},
       u"出生日期格式不正确！（如：1981-11-02）！", u"Combo3"},
      {"no identity card number", {Action::type(u"txtIDCard", u"   ")}, u"请填写身份证号！", u"txtIDCard"},
      {"18 characters with another birth date",
       {Action::select(u"Combo1", u"1981"), Action::select(u"Combo2", u"11"), Action::select(u"Combo3", u"03"),
        Action::type(u"txtIDCard", u"110101198111020021")},
       u"身份证号格式不对！", u"txtIDCard"},
      {"16 characters without the birth date", {Action::type(u"txtIDCard", u"1234567890123456")}, u"身份证号格式不对！",
       u"txtIDCard"},
      {"no entry month", {Action::select(u"Combo4", u""), Action::select(u"Combo5", u"")},
       u"请填写进站时间！（如：1981-01）", u"Combo4"},
      {"an entry year alone", {Action::select(u"Combo5", u"")}, u"进站时间格式不正确！（如：1981-01）", u"Combo4"},
      {"an entry month alone", {Action::select(u"Combo4", u"")}, u"进站时间格式不正确！（如：1981-01）", u"Combo4"},
      {"no exit month", {Action::select(u"Combo6", u""), Action::select(u"Combo7", u"")},
       u"请填写规定出站时间！（如：1981-01）", u"Combo6"},
      {"an exit month alone", {Action::select(u"Combo6", u"")}, u"规定出站时间格式不正确！（如：1981-01）", u"Combo6"},
      {"exit in the entry month", {Action::select(u"Combo6", u"2005")}, u"规定出站时间要晚于进站时间！", u"Combo6"},
      {"exit before entry", {Action::select(u"Combo6", u"2005"), Action::select(u"Combo7", u"08")},
       u"规定出站时间要晚于进站时间！", u"Combo6"},
      {"an extension year alone", {Action::select(u"Combo8", u"2008")}, u"延长在站时间格式不正确！（如：1981-01）",
       u"Combo8"},
      {"an extension month alone", {Action::select(u"Combo9", u"03")}, u"延长在站时间格式不正确！（如：1981-01）",
       u"Combo8"},
      {"extension in the exit month", {Action::select(u"Combo8", u"2007"), Action::select(u"Combo9", u"09")},
       u"延长在站时间要晚于规定出站时间！", u"Combo8"},
      {"exit one month after entry", {Action::select(u"Combo6", u"2005"), Action::select(u"Combo7", u"10")}, nullptr,
       nullptr},
      {"15 characters, whatever the birth date", {Action::type(u"txtIDCard", u"110101811102002")}, nullptr, nullptr},
      {"18 characters with the birth date at 7 to 14",
       {Action::select(u"Combo1", u"1981"), Action::select(u"Combo2", u"11"), Action::select(u"Combo3", u"02"),
        Action::type(u"txtIDCard", u"110101198111020021")},
       nullptr, nullptr},
      {"an extension after the exit", {Action::select(u"Combo8", u"2007"), Action::select(u"Combo9", u"10")}, nullptr,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_ok({}, passing_input() + c.changes, c.message, c.focus);
  }
}

TEST_F(Jbxx, ANameAloneOnANewFormIsAskedForTheIdentityCard) {
  open();
  show({Action::type(u"txtName", u"张三"), Action::click(u"btnInfo"), Action::look()});
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写身份证号！"});
  EXPECT_EQ(kit.last_look().value_of(u"txtName"), u"张三");  // the dialog stays open, input kept
}

TEST_F(Jbxx, NoExtensionWritesTheEmptyTextAndALeapDayIsABirthDateOnlyInALeapYear) {
  dialogs::FixedToday fixed({2024, 2, 29});
  struct Case {
    const char16_t* year;
    const char16_t* message;  // none: OK passes
  };
  for (const Case& c : {Case{u"2024", nullptr}, Case{u"2000", nullptr},
                        Case{u"2023", u"出生日期格式不正确！（如：1981-11-02）！"}}) {
    SCOPED_TRACE(text::to_utf8(c.year));
    open({.bookmarks = {{"S_3015", "2010-01"}}});
    show(passing_input() + Actions{Action::select(u"Combo1", c.year), Action::select(u"Combo2", u"02"),
                                   Action::select(u"Combo3", u"29"), Action::type(u"txtIDCard", u"110101600101002"),
                                   // the stored extension taken back
                                   Action::select(u"Combo8", u""), Action::select(u"Combo9", u""),
                                   Action::click(u"btnInfo")});
    if (c.message) {
      EXPECT_EQ(kit.message_texts(), Texts{c.message});
      EXPECT_EQ(bookmark(u"S_3015"), "2010-01");
    } else {
      EXPECT_TRUE(kit.message_texts().empty());
      EXPECT_EQ(bookmark(u"S_3009"), text::to_utf8(c.year) + "-02-29");
      EXPECT_EQ(bookmark(u"S_3015"), "");
    }
    document::Application::instance().close_all();
  }
}

// Birth lists that could not be filled (the lists always offer a date).
class JbxxWithoutBirthLists : public special::JBXX {
 protected:
  void fill_lists() override {
    JBXX::fill_lists();
    for (ui::ComboBox* list : {&Combo1, &Combo2, &Combo3}) list->clear();
  }
};

TEST_F(Jbxx, EmptyBirthListsAreAskedForTheBirthDate) {
  open();
  JbxxWithoutBirthLists form;
  show_form(form, passing_input() + Actions{Action::click(u"btnInfo")});
  EXPECT_EQ(kit.message_texts(), Texts{u"请填写出生日期！（如：1981-11-02）"});
  EXPECT_EQ(kit.focus_moves(), Texts{u"Combo3"});
}

TEST_F(Jbxx, EachPickerFillsItsBoxesAndOkWritesThem) {
  add_reference_database();
  struct Case {
    const char16_t* button;
    std::int16_t kind;
    std::int16_t unit_kind;
    const char16_t* title;
    const char16_t* row;
    const char16_t* name_box;
    const char16_t* name;
    const char16_t* code_holder;  // none: the name box holds the name alone
    const char16_t* code;
    const char* bookmark;
    const char* written;
  };
  const Case cases[] = {
      {u"CommandButton2", 2, 0, u"民族", u"2 : 蒙古族", u"txtMZ", u"[disabled] 蒙古族", u"txtMZ_ID", u"2", "S_3010_1",
       "蒙古族"},
      {u"Command1", 5, 0, u"一级学科", u"0701 : 数学", u"txtYJXK", u"数学", nullptr, nullptr, "S_3016", "数学"},
      {u"Command2", 1, 2, u"设站单位", u"10001 : 北京大学", u"txtLDZ", u"北京大学", nullptr, nullptr, "S_3017",
       "北京大学"},
      {u"Command3", 1, 3, u"设站单位", u"20001 : L'Oréal中国研发中心", u"txtGZZ", u"L'Oréal中国研发中心", nullptr,
       nullptr, "S_3018", "L'Oréal中国研发中心"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::to_utf8(c.button));
    open();
    // The form's own discipline picking named its second level last.
    picker::module1().PickSubTarget = label(u"lab_3002_1");
    picker::module1().PickSubTargetId = label(u"Label_3002");
    show(passing_input() + Actions{Action::click(c.button), Action::dbl_click(u"ListBox1", c.row).on(u"Basic_Info"),
                                   Action::look(), Action::click(u"btnInfo")});
    EXPECT_TRUE(kit.message_texts().empty());
    const auto shown = kit.events(Event::Kind::form_shown);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].caption, c.title);
    EXPECT_EQ(picker::module1().PickInfoType, c.kind);
    EXPECT_EQ(picker::module1().PickUnitType, c.unit_kind);
    const Event look = kit.last_look();
    EXPECT_EQ(look.value_of(c.name_box), Text(c.name));
    if (c.code_holder) {
      EXPECT_EQ(look.value_of(c.code_holder), Text(c.code));
    }
    EXPECT_EQ(bookmark(text::from_utf8(c.bookmark).c_str()), c.written);
    // Nothing of the form's discipline section changed.
    EXPECT_EQ(caption(u"lab_3002_1"), "中国哲学");
    EXPECT_EQ(caption(u"Label_3002"), "010102");
    document::Application::instance().close_all();
  }
}

TEST_F(Jbxx, AClearedPickIsAnEmptyFieldInTheDocument) {
  add_reference_database();
  open(dialogs_test::jbxx_special_filled);
  show({Action::click(u"CommandButton2"), Action::click(u"CommandButton3").on(u"Basic_Info"), Action::answer_yes(),
        Action::click(u"Command2"), Action::click(u"CommandButton3").on(u"Basic_Info"), Action::answer_yes(),
        Action::look(), Action::click(u"btnInfo")});
  const Event look = kit.last_look();
  EXPECT_EQ(look.value_of(u"txtMZ"), u"[disabled] [录入修改]");  // the picker's own way to say "none"
  EXPECT_EQ(look.value_of(u"txtMZ_ID"), u"");
  EXPECT_EQ(look.value_of(u"txtLDZ"), u"[录入修改]");
  EXPECT_EQ(bookmark(u"S_3010_1"), "");
  EXPECT_EQ(bookmark(u"S_3010"), "");
  EXPECT_EQ(bookmark(u"S_3017"), "");
  EXPECT_EQ(bookmark(u"S_3018"), "某某集团");
}

TEST_F(Jbxx, ClearAnsweredNoChangesNothingAndYesEmptiesTheSectionInOrder) {
  open(dialogs_test::jbxx_special_filled);
  show({Action::type(u"txtName", u"改了"), Action::click(u"CommandButton3"), Action::answer_no(), Action::look()});
  EXPECT_EQ(kit.events(Event::Kind::message).at(0).text, u"确定要清除吗？");
  EXPECT_EQ(kit.events(Event::Kind::message).at(0).buttons, u"yes_no");
  EXPECT_EQ(kit.last_look().value_of(u"txtName"), u"改了");
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);

  show({Action::click(u"CommandButton3"), Action::answer_yes()});
  Happened cleared = {"unprotected", "caption lblName=[录入修改]"};
  for (const std::string& name : bookmark_names()) cleared.push_back("bookmark " + name + "=");
  for (const char* step : {"saved", "goto WP_4", "protected", "goto WP_4"}) cleared.push_back(step);
  EXPECT_EQ(happened, cleared);
  EXPECT_EQ(section_bookmarks(), std::vector<std::string>(14));
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(Jbxx, CloseAndTheCloseBoxWriteAndSaveNothing) {
  open(dialogs_test::jbxx_special_filled);
  show({Action::type(u"txtName", u"改了"), Action::select(u"Combo1", u"1990"), Action::click(u"btnClose")});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4", "goto WP_4"}));
  EXPECT_EQ(read_file(), file_bytes_at_open);
  show({Action::type(u"txtName", u"又改了"), Action::close()});
  EXPECT_EQ(happened, (Happened{"unprotected", "protected", "goto WP_4"}));
  EXPECT_EQ(kit.events(Event::Kind::form_closed).back().how, u"close_box");
  EXPECT_EQ(caption(u"lblName"), "张三");
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(Jbxx, AFailingWriteIsShownAndTheFileOnDiskStaysAsItWas) {
  open({.leave_out = {"S_3018"}});
  show(passing_input() + Actions{Action::click(u"btnInfo"), Action::look()});
  ASSERT_EQ(kit.message_texts().size(), 1u);
  EXPECT_NE(kit.message_texts()[0].find(u"S_3018"), Text::npos);
  EXPECT_EQ(kit.last_look().value_of(u"txtName"), u"张三");
  EXPECT_EQ(read_file(), file_bytes_at_open);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

TEST_F(Jbxx, OnTheFormTemplateAFilledSectionSurvivesAnUnchangedOk) {
  open_template();
  show({Action::type(u"txtName", u"赵六"), Action::select(u"cboSex", u"女"), Action::select(u"Combo1", u"1985"),
        Action::select(u"Combo2", u"06"), Action::select(u"Combo3", u"30"),
        Action::type(u"txtIDCard", u"11010119850630002X"), Action::type(u"txtZCJRCXMCH", u"副研究员"),
        Action::select(u"txtDP", u"群众"), Action::select(u"Combo4", u"2010"), Action::select(u"Combo5", u"07"),
        Action::select(u"Combo6", u"2012"), Action::select(u"Combo7", u"07"), Action::type(u"txtYJXK", u"物理学"),
        Action::type(u"txtLDZ", u"清华大学"), Action::type(u"txtGZZ", u"某研究院"), Action::click(u"btnInfo")});
  ASSERT_TRUE(kit.message_texts().empty());
  const std::vector<std::string> filled = section_bookmarks();
  EXPECT_EQ(filled, (std::vector<std::string>{"女", "2", "1985-06-30", "11010119850630002X", "副研究员", "群众", "",
                                              "", "2010-07", "2012-07", "", "物理学", "清华大学", "某研究院"}));

  show({Action::click(u"btnInfo")});
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(section_bookmarks(), filled);
  EXPECT_EQ(caption(u"lblName"), "赵六");

  auto saved = document::Document::open(file);
  EXPECT_EQ(saved->control_caption(u"lblName"), u"赵六");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3009")), "1985-06-30");
  EXPECT_EQ(without_cell_marks(saved->bookmark_text(u"S_3018")), "某研究院");
}
