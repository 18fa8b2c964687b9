#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/sys_conndb.h"
#include "core/form_object.h"
#include "picker/basic_info.h"
#include "picker/module1.h"
#include "picker/pick_query.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "platform/ui/script/script_toolkit.h"
#include "refdb/module_connections.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/edition_folder.h"

using automation::make_object;
using automation::Ref;
using text::Text;
using ui::script::Action;
using ui::script::Event;

namespace {

const bool general_edition = core::edition().kind == core::Edition::general;

class Picker : public ::testing::Test {
 protected:
  void SetUp() override {
    picker::module1() = picker::Module1{};
    name = make_object<ui::Label>(u"lblName", u"[录入修改]");
    code = make_object<ui::TextBox>(u"txtCode");
  }
  // The request a macro makes: SetInfoTpye(kind, name, code).
  void request(const char16_t* kind) {
    Text k = kind;
    Ref<automation::Object> n(name), c(code);
    conn->SetInfoTpye(k, n, c);
  }
  void set_unit_type(std::int16_t t) { conn->Set_Dwlx(t); }
  // Shows the picker through Tavrin.ShowForm_Basic with the user's actions.
  void show(std::vector<Action> actions) {
    user.add(actions);
    make_object<core::FormObject>()->ShowForm_Basic();
  }
  std::vector<Text> messages() const { return user.message_texts(); }

  fixtures::EditionFolder folder;
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed{user};
  Ref<core::Sys_ConnDb> conn = make_object<core::Sys_ConnDb>();
  Ref<ui::Label> name;
  Ref<ui::TextBox> code;
};

// A picker loaded by hand, so the test can read its list between actions.
struct OpenPicker {
  OpenPicker() { form.load(); }
  ~OpenPicker() {
    if (form.loaded()) form.unload();
  }
  const std::vector<Text>& rows() const { return form.ListBox1.items(); }
  void search(text::TextView keyword) {
    form.TextBox1.type_text(keyword);
    form.CommandButton1.click();
  }
  picker::Basic_Info form;
};

}  // namespace

TEST_F(Picker, ListsEachKindWithItsTitleFilterAndOrder) {
  struct Case {
    const char16_t* kind;
    const char16_t* title;
    std::vector<Text> rows;
  };
  const Case cases[] = {
      // Positive codes only, by name in pinyin order (Chinese before Latin);
      // a code of 12 and the name X is "12 : X".
      {u"2", u"民族", {u"1 : 汉族", u"2 : 蒙古族", u"12 : X"}},
      {u"3", u"国家", {u"840 : 美国", u"156 : 中国"}},
      {u"4", u"职位", {u"2 : 副教授", u"1 : 教授"}},
      {u"5", u"一级学科", {u"0701 : 数学", u"0101 : 哲学"}},
      {u"7", u"省、市、直辖市", {u"340000 : 安徽省", u"110000 : 北京市", u"130000 : 河北省"}},
      {u"9", u"基本信息", {}},
  };
  for (const Case& c : cases) {
    request(c.kind);
    OpenPicker p;
    EXPECT_EQ(p.form.caption(), c.title) << text::to_utf8(c.kind);
    EXPECT_EQ(p.rows(), c.rows) << text::to_utf8(c.kind);
  }

  Text fsid = u"0101";
  conn->Set_Fid(fsid);
  request(u"6");
  OpenPicker second_level;
  EXPECT_EQ(second_level.form.caption(), u"二级学科");
  EXPECT_EQ(second_level.rows(), (std::vector<Text>{u"010101 : 马克思主义哲学", u"010102 : 中国哲学"}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(Picker, KeywordWithApostropheIsBoundNotSpliced) {
  request(u"1");
  OpenPicker p;
  p.search(u" L'Or ");  // trimmed of spaces
  EXPECT_EQ(p.rows(), (std::vector<Text>{u"20001 : L'Oréal中国研发中心"}));
  p.search(u"'; drop table QVDH_DEPT; --");
  EXPECT_TRUE(p.rows().empty());
  EXPECT_TRUE(p.form.loaded());
  p.search(u"大学");
  EXPECT_EQ(p.rows().size(), 2u);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(p.form.caption(), u"设站单位");  // a search keeps the title
}

TEST_F(Picker, UnitKindFiltersUntilTheFirstSearchResetsIt) {
  const std::vector<Text> kind3 = {u"20002 : 某某集团, 有限公司", u"20001 : L'Oréal中国研发中心"};
  const std::size_t listed_kinds = 6;  // kinds 2, 3, 5 and 6; never kind 1

  request(u"1");
  set_unit_type(3);
  {
    OpenPicker p;
    EXPECT_EQ(p.rows(), kind3);
    p.search(u"");  // reads the kind before resetting it
    EXPECT_EQ(p.rows(), kind3);
    EXPECT_EQ(picker::module1().PickUnitType, 0);
    p.search(u"");
    EXPECT_EQ(p.rows().size(), listed_kinds);
  }
  request(u"1");  // the next unit picking sets no kind: all of them
  {
    OpenPicker p;
    EXPECT_EQ(p.rows().size(), listed_kinds);
  }
  set_unit_type(2);
  {
    OpenPicker p;
    EXPECT_EQ(p.rows(), (std::vector<Text>{u"10001 : 北京大学", u"10003 : 清华大学"}));
  }
  set_unit_type(5);  // a kind the picker does not know: no query at all
  {
    OpenPicker p;
    EXPECT_EQ(p.form.caption(), u"设站单位");
    EXPECT_TRUE(p.rows().empty());
    p.search(u"");  // still the kept (empty) query, then the reset
    EXPECT_TRUE(p.rows().empty());
    p.search(u"");
    EXPECT_EQ(p.rows().size(), listed_kinds);
  }
}

TEST_F(Picker, OkWritesCodeThenNameAndCloses) {
  request(u"2");
  show({Action::select(u"ListBox1", u"12 : X"), Action::click(u"CommandButton2")});
  EXPECT_EQ(code->text(), u"12");
  EXPECT_EQ(name->caption(), u"X");
  const auto closed = user.events(Event::Kind::form_closed);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].how, u"code");

  // The same text box as name and code target ends up holding the name.
  Text kind = u"3";
  Ref<automation::Object> both(code);
  conn->SetInfoTpye(kind, both, both);
  show({Action::dbl_click(u"ListBox1", u"840 : 美国")});
  EXPECT_EQ(code->text(), u"美国");
}

TEST_F(Picker, FirstLevelChoiceResetsTheSecondLevelControls) {
  auto sub_name = make_object<ui::Label>(u"lblSub", u"马克思主义哲学");
  auto sub_code = make_object<ui::TextBox>(u"txtSub");
  sub_code->set_text(u"010101");
  Ref<automation::Object> sn(sub_name), sc(sub_code);
  conn->Set_Sid(sn, sc);
  request(u"5");
  show({Action::dbl_click(u"ListBox1", u"0701 : 数学")});
  EXPECT_EQ(code->text(), u"0701");
  EXPECT_EQ(name->caption(), u"数学");
  EXPECT_EQ(sub_code->text(), u"");
  EXPECT_EQ(sub_name->caption(), u"[录入修改]");

  // Other kinds leave them alone.
  sub_name->set_caption(u"kept");
  request(u"2");
  show({Action::dbl_click(u"ListBox1", u"1 : 汉族")});
  EXPECT_EQ(sub_name->caption(), u"kept");
}

TEST_F(Picker, OkWithoutSelectionDependsOnTheEdition) {
  request(u"9");
  show({Action::click(u"CommandButton2"), Action::click(u"CommandButton4")});
  if (general_edition) {
    EXPECT_EQ(messages(), (std::vector<Text>{u"请选择数据项！"}));
    EXPECT_EQ(user.events(Event::Kind::message)[0].title, u"提示");
  } else {
    EXPECT_TRUE(messages().empty());
  }
  // The picker stayed open until Cancel.
  const auto closed = user.events(Event::Kind::form_closed);
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_EQ(closed[0].how, u"code");
}

TEST_F(Picker, ClearAsksFirstAndCancelWritesNothing) {
  code->set_text(u"12");
  name->set_caption(u"X");
  request(u"2");
  show({Action::click(u"CommandButton3"), Action::answer_no(), Action::click(u"CommandButton4")});
  EXPECT_EQ(code->text(), u"12");
  EXPECT_EQ(name->caption(), u"X");
  EXPECT_EQ(messages(), (std::vector<Text>{u"确定要清除吗？"}));

  show({Action::select(u"ListBox1", u"1 : 汉族"), Action::click(u"CommandButton4")});
  EXPECT_EQ(code->text(), u"12");

  show({Action::click(u"CommandButton3"), Action::answer_yes()});
  EXPECT_EQ(code->text(), u"");
  EXPECT_EQ(name->caption(), u"[录入修改]");
}

TEST_F(Picker, AFailingWriteIsShownAndTheEditionsDifferInWhatFollows) {
  // The name goes to a label of a document that has been closed meanwhile.
  fixtures::DocxBuilder().paragraph({fixtures::label("lab_gone", "[录入修改]")}).write(folder.path() / "gone.docx");
  auto doc = document::Application::instance().open(folder.path() / "gone.docx");
  Ref<automation::Object> gone = document::control_object(doc, u"lab_gone");
  document::Application::instance().close(doc);
  Text kind = u"2";
  Ref<automation::Object> id(code);
  conn->SetInfoTpye(kind, gone, id);

  show({Action::dbl_click(u"ListBox1", u"1 : 汉族")});
  EXPECT_EQ(code->text(), u"1");  // the code is written first
  const auto shown = user.events(Event::Kind::message);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, u"提示");
  const auto closed = user.events(Event::Kind::form_closed);
  ASSERT_EQ(closed.size(), 1u);
  // The general edition reports and closes; in the special edition the
  // error ends the handler and the picker stays open (the script then closes it).
  EXPECT_EQ(closed[0].how, general_edition ? u"code" : u"close_box");
}

TEST_F(Picker, FailedListingIsReportedAndClosesThePicker) {
  std::filesystem::remove(folder.file("Info_DB.dat"));
  request(u"2");
  show({Action::select(u"ListBox1", u"1 : 汉族")});
  const auto shown = user.events(Event::Kind::message);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, u"错误提示");  // Conn_Access says why it did not connect
  EXPECT_NE(shown[0].text.find(u"找不到数据库文件"), Text::npos);
  EXPECT_EQ(shown[1].title, u"提示");      // then the failed list query
  EXPECT_TRUE(user.events(Event::Kind::form_shown).empty());  // closed while loading
  EXPECT_EQ(name->caption(), u"[录入修改]");
}

TEST_F(Picker, WrongReferencePasswordNeverShowsAPassword) {
  // Another key in the settings than the file was built with.
  const std::string ini = text::to_utf8(core::edition().library_name) + ".ini";
  std::string content = fixtures::read_file(folder.path() / ini);
  const std::string right = folder.setting("refdb_password");
  content.replace(content.find(right), right.size(), "zzzzzzzzzzzzzzzz9");
  std::ofstream(folder.path() / ini) << content;
  core::set_library_folder_for_tests(folder.path());

  request(u"2");
  show({});
  const auto shown = user.events(Event::Kind::message);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].text.find(u"密码不正确"), Text::npos);
  for (const Event& e : shown) {
    EXPECT_EQ(e.text.find(u"zzzzzzzzzzzzzzzz9"), Text::npos);
    EXPECT_EQ(e.text.find(text::from_utf8(right)), Text::npos);
  }
}

TEST(PickQuery, KeywordIsAValueWithWildcardsAndTheOrderComesLast) {
  const auto q = picker::build_pick_query({1, 0, u""}, u"O'B");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->sql,
            u"select DEPTID,DWMC,DWLX,FATHERID from QVDH_DEPT where (DWLX=2 or DWLX=3 or DWLX=5 or DWLX=6) "
            u"and DWMC like ? order by DWMC");
  ASSERT_EQ(q->params.size(), 1u);
  EXPECT_EQ(q->params[0].to_text(), u"%O'B%");

  const auto second = picker::build_pick_query({6, 0, u"0101"}, u"");
  EXPECT_EQ(second->sql,
            u"select SUBJECTID,NAME,FATHERID,XKMLID,SFQVD from QVDH_SUBJECT where FATHERID=?   order by NAME");
  EXPECT_EQ(second->params[0].to_text(), u"0101");
  EXPECT_FALSE(picker::build_pick_query({1, 4, u""}, u"x"));  // kept as it was
  EXPECT_TRUE(picker::build_pick_query({0, 0, u""}, u"")->sql.empty());
}
