#include <gtest/gtest.h>

#include "core/sys_conndb.h"
#include "core/form_object.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/script/script_toolkit.h"
#include "refdb/connection_texts.h"
#include "refdb/module_connections.h"
#include "tests/fixtures/edition_folder.h"
#include "tests/fixtures/scratch_dir.h"

using automation::AutomationError;
using automation::make_object;
using automation::Variant;
using text::Text;

namespace {

class ReferenceDatabase : public ::testing::Test {
 protected:
  void SetUp() override { refdb::reference_connection() = nullptr; }
  void conn_access(Text password) {
    Text db = refdb::reference_file_name, uid = u"admin";
    conn->Conn_Access(db, uid, password);
  }
  Text right_password() const { return text::from_utf8(folder.setting("refdb_password")); }
  std::vector<ui::script::Event> messages() const { return user.events(ui::script::Event::Kind::message); }

  fixtures::EditionFolder folder;
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed{user};
  automation::Ref<core::Sys_ConnDb> conn = make_object<core::Sys_ConnDb>();
};

}  // namespace

TEST(ConnectionTexts, OneSeparatorBetweenFolderAndFile) {
  EXPECT_EQ(refdb::folder_with_separator("/srv/F"), u"/srv/F/");
  EXPECT_EQ(refdb::folder_with_separator("/srv/F/"), u"/srv/F/");
  EXPECT_EQ(refdb::folder_with_separator("/"), u"/");
  EXPECT_EQ(refdb::reference_connection_text("/", u"Info_DB.dat", u"pw"),
            u"Provider = SQLCipher;Data Source=/Info_DB.dat;User ID=Admin;Password=pw");
  EXPECT_EQ(refdb::test_connection_text("/srv/F", u"1234"),
            u"dbq=/srv/F/测试库.dat;driver={SQLCipher};uid=admin;pwd=1234;");
  // A value cannot add parts of its own.
  EXPECT_EQ(refdb::connection_value(u"a;Data Source=/x"), u"{a;Data Source=/x}");
  EXPECT_EQ(refdb::connection_value(u"b}"), u"{b}}}");
}

TEST_F(ReferenceDatabase, GetRecordValueWithAndWithoutCondition) {
  conn_access(right_password());
  ASSERT_TRUE(messages().empty());
  ASSERT_EQ(refdb::reference_connection()->state(), 1);

  Text dt = u"QVDH_FOLK", tj = u"FOLKID=1", zd = u"FOLKNAME";
  EXPECT_EQ(conn->Get_RecordValue(dt, tj, zd), u"汉族");
  EXPECT_EQ(tj, u"where FOLKID=1");  // the caller's variable comes back prefixed

  // Through dispatch by name, as a macro calls it: the by-reference tj too.
  std::vector<Variant> args{Variant(u"QVDH_POST"), Variant(u""), Variant(u"count(*)")};
  EXPECT_EQ(conn->call(u"Get_RecordValue", args).to_text(), u"3");
  EXPECT_EQ(args[1].to_text(), u"");

  Text none = u"FOLKID=999";
  EXPECT_EQ(conn->Get_RecordValue(dt, none, zd), u"");

  Text null_tj = u"FOLKID=1";
  Text null_zd = u"NULL";
  EXPECT_THROW(conn->Get_RecordValue(dt, null_tj, null_zd), AutomationError);  // a null first field
  Text bad_tj = u"NOPE=1";
  EXPECT_THROW(conn->Get_RecordValue(dt, bad_tj, zd), AutomationError);
}

TEST_F(ReferenceDatabase, WrongPasswordIsShownWithoutItAndLaterQueriesFail) {
  conn_access(u"wrong0password000");
  const auto shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, u"错误提示");
  EXPECT_NE(shown[0].text.find(u"密码不正确"), Text::npos);
  EXPECT_EQ(shown[0].text.find(u"wrong0password000"), Text::npos);
  EXPECT_EQ(refdb::reference_connection()->state(), 0);

  Text dt = u"QVDH_FOLK", tj, zd = u"FOLKNAME";
  EXPECT_THROW(conn->Get_RecordValue(dt, tj, zd), AutomationError);
}

TEST_F(ReferenceDatabase, MissingFileIsShownNamingTheFile) {
  std::filesystem::remove(folder.file("Info_DB.dat"));
  conn_access(right_password());
  const auto shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, u"错误提示");
  EXPECT_NE(shown[0].text.find(u"找不到数据库文件"), Text::npos);
  EXPECT_NE(shown[0].text.find(u"Info_DB.dat"), Text::npos);
  EXPECT_EQ(shown[0].text.find(right_password()), Text::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.file("Info_DB.dat")));
}

TEST_F(ReferenceDatabase, UpdateExcuteRunsAStatementAndReportsABadOne) {
  conn_access(right_password());
  Text update = u"update QVDH_POST set POSTNAME='讲师' where POSTID=2";
  conn->UpdateExcute(update);
  EXPECT_TRUE(messages().empty());
  Text dt = u"QVDH_POST", tj = u"POSTID=2", zd = u"POSTNAME";
  EXPECT_EQ(conn->Get_RecordValue(dt, tj, zd), u"讲师");

  Text bad = u"update NO_SUCH_TABLE set X=1";
  EXPECT_NO_THROW(conn->UpdateExcute(bad));
  const auto shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, u"错误提示");
  EXPECT_NE(shown[0].text.find(u"NO_SUCH_TABLE"), Text::npos);

  refdb::reference_connection() = nullptr;  // never connected
  EXPECT_NO_THROW(conn->UpdateExcute(update));
  EXPECT_EQ(messages().size(), 2u);
}

TEST_F(ReferenceDatabase, TavrinTestDatabaseMembers) {
  auto tavrin = make_object<core::FormObject>();
  tavrin->CloseDB();  // OpenDB never called: a message with the library's title
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].title, core::edition().typelib_name);

  tavrin->OpenDB();
  EXPECT_EQ(messages().size(), 1u);
  const Text password = text::from_utf8(folder.setting("testdb_password"));
  EXPECT_EQ(tavrin->strConn, u"dbq=" + refdb::folder_with_separator(folder.path()) +
                                 u"测试库.dat;driver={SQLCipher};uid=admin;pwd=" + password + u";");
  EXPECT_EQ(tavrin->objConn->get(u"State").to_i4(), 1);

  std::vector<Variant> sql{Variant(u"select ID, NAME from TEST_INFO")};
  auto rs = tavrin->call(u"GetRecordSet", sql).to_object();
  EXPECT_EQ(rs.get(), tavrin->objRs.get());
  EXPECT_EQ(rs->get(u"RecordCount").to_i4(), 1);
  tavrin->CloseDB();
  EXPECT_EQ(tavrin->objConn->get(u"State").to_i4(), 0);
  // GetRecordSet opens a closed connection again with its own text.
  Text again = u"select NAME from TEST_INFO";
  EXPECT_EQ(tavrin->GetRecordSet(again)->get(u"EOF").to_bool(), false);
  EXPECT_EQ(messages().size(), 1u);
}

TEST_F(ReferenceDatabase, OpenDbReportsAMissingTestDatabaseWithoutItsPassword) {
  std::filesystem::remove(folder.file("测试库.dat"));
  auto tavrin = make_object<core::FormObject>();
  tavrin->OpenDB();
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_NE(messages()[0].text.find(u"测试库.dat"), Text::npos);
  EXPECT_EQ(messages()[0].text.find(u"pwd="), Text::npos);
}

// Conn_Access opens plain file names of the library's folder only. A name
// leading anywhere else fails like a missing file: one message under
// "错误提示", the connection closed, nothing raised; a statement passed to
// UpdateExcute afterwards then fails too and the other database is
// untouched.
TEST_F(ReferenceDatabase, NamesLeadingOutOfTheLibraryFolderFailToOpen) {
  namespace fs = std::filesystem;
  fixtures::ScratchDir elsewhere;
  refdb_tool::build_test_database("", elsewhere.file("other.db"));  // a plain SQLite file, no key
  fs::create_symlink(elsewhere.file("other.db"), folder.file("link.dat"));
  fs::create_symlink(elsewhere.path(), folder.file("dir"));
  fs::create_symlink(folder.file("Info_DB.dat"), folder.file("alias.dat"));  // stays inside: allowed
  const std::string other_before = fixtures::read_file(elsewhere.file("other.db"));
  const std::string reference_before = fixtures::read_file(folder.file("Info_DB.dat"));
  const std::string up = "../" + elsewhere.path().filename().string() + "/other.db";

  const std::vector<Text> refused = {
      text::from_utf8(up),
      text::from_utf8(std::string(elsewhere.path().string()) + "/other.db"),
      text::from_utf8("..\\" + elsewhere.path().filename().string() + "\\other.db"),
      u"dir/other.db", u"link.dat", u"..", u".", u"", u"Info_DB.dat/.."};
  for (const Text& name : refused) {
    SCOPED_TRACE(text::to_utf8(name));
    const std::size_t before = messages().size();
    Text db = name, uid = u"admin", pwd = u"";
    EXPECT_NO_THROW(conn->Conn_Access(db, uid, pwd));
    ASSERT_EQ(messages().size(), before + 1);
    EXPECT_EQ(messages().back().title, u"错误提示");
    EXPECT_NE(messages().back().text.find(u"无效"), Text::npos) << text::to_utf8(messages().back().text);
    EXPECT_EQ(refdb::reference_connection()->state(), 0);
    Text drop = u"drop table TEST_INFO";
    EXPECT_NO_THROW(conn->UpdateExcute(drop));
    EXPECT_EQ(messages().size(), before + 2);
  }
  EXPECT_EQ(fixtures::read_file(elsewhere.file("other.db")), other_before);
  EXPECT_EQ(fixtures::read_file(folder.file("Info_DB.dat")), reference_before);

  // The reference database keeps opening, also through a link that stays in the folder.
  for (const char16_t* name : {u"Info_DB.dat", u"alias.dat"}) {
    Text db = name, uid = u"admin", pwd = right_password();
    conn->Conn_Access(db, uid, pwd);
    EXPECT_EQ(refdb::reference_connection()->state(), 1) << text::to_utf8(name);
  }
}
