#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlcipher_session.h"
#include "tests/fixtures/scratch_dir.h"

using automation::AutomationError;
using automation::make_object;
using automation::Variant;
using data::Connection;
using data::Recordset;

namespace {

const text::Text key = u"k3y'with\"quote=x";  // a key a spliced PRAGMA would break on

// A small keyed database: people(id, name, note) with a null and an apostrophe.
class KeyedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    data::SqlCipherSession db(path(), key, data::SqlCipherSession::Mode::create_new);
    db.run(u"CREATE TABLE people (id INTEGER, name TEXT, note TEXT)", {});
    db.run(u"INSERT INTO people VALUES (1, '张三', NULL), (2, 'O''Brien', 'x'), (3, 'Obi', 'y')", {});
  }
  text::Text path() const { return text::from_utf8(folder.file("Info_DB.dat")); }
  text::Text connection_text(text::TextView password) const {
    return u"Provider = SQLCipher;Data Source=" + path() + u";User ID=Admin;Password=" + text::Text(password);
  }
  AutomationError open_error(const text::Text& conn) {
    auto c = make_object<Connection>();
    c->set_connection_string(conn);
    try {
      c->open();
    } catch (const AutomationError& e) {
      EXPECT_EQ(c->state(), Connection::state_closed);
      return e;
    }
    ADD_FAILURE() << "opened";
    return AutomationError(0, u"");
  }
  fixtures::ScratchDir folder;
};

}  // namespace

TEST_F(KeyedDatabase, RecordsetWalksRowsThroughDispatchByName) {
  auto conn = make_object<Connection>();
  conn->put(u"ConnectionString", Variant(connection_text(key)));
  conn->call(u"Open");
  EXPECT_EQ(conn->get(u"State").to_i4(), 1);

  auto rs = make_object<Recordset>();
  std::vector<Variant> args{Variant(u"select id, name, note from people order by id"), Variant(conn),
                            Variant(std::int32_t{1}), Variant(std::int32_t{1})};
  rs->call(u"Open", args);
  EXPECT_EQ(rs->get(u"RecordCount").to_i4(), 3);
  EXPECT_FALSE(rs->get(u"EOF").to_bool());
  EXPECT_FALSE(rs->get(u"BOF").to_bool());

  std::vector<Variant> by_number{Variant(std::int32_t{1})};
  auto name = rs->call(u"Fields", by_number).to_object();
  EXPECT_EQ(name->get(u"Value").to_text(), u"张三");
  std::vector<Variant> by_name{Variant(u"NOTE")};
  EXPECT_TRUE(rs->call(u"Fields", by_name).to_object()->get(u"Value").is_null());  // null stays null

  rs->call(u"MoveNext");
  EXPECT_EQ(name->get(u"Value").to_text(), u"O'Brien");  // a field follows the cursor
  rs->call(u"MoveNext");
  rs->call(u"MoveNext");
  EXPECT_TRUE(rs->get(u"EOF").to_bool());
  EXPECT_THROW(name->get(u"Value"), AutomationError);
  EXPECT_THROW(rs->call(u"MoveNext"), AutomationError);
  rs->call(u"MoveFirst");
  EXPECT_EQ(rs->value(Variant(u"id")).to_i4(), 1);
  std::vector<Variant> missing{Variant(u"nope")};
  try {
    rs->call(u"Fields", missing);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), data::error::item_not_found);
  }
  rs->call(u"Close");
  EXPECT_EQ(rs->get(u"State").to_i4(), 0);
  conn->call(u"Close");
  EXPECT_EQ(conn->state(), 0);
}

TEST_F(KeyedDatabase, BoundKeywordWithApostropheFindsTheName) {
  auto conn = make_object<Connection>();
  conn->set_connection_string(connection_text(key));
  conn->open();
  auto rs = conn->execute(u"select name from people where name like ? order by name", {Variant(u"%O'B%")});
  ASSERT_EQ(rs->record_count(), 1);
  EXPECT_EQ(rs->value(0).to_text(), u"O'Brien");
  auto empty = conn->execute(u"select name from people where id > ?", {Variant(std::int32_t{9})});
  EXPECT_TRUE(empty->eof());
  EXPECT_TRUE(empty->bof());
  EXPECT_EQ(conn->execute(u"update people set note = ? where id = 1", {Variant(u"z")})->is_open(), false);
}

TEST_F(KeyedDatabase, WrongKeyMissingFileAndBadStatementAreClearErrorsWithoutTheKey) {
  const AutomationError wrong = open_error(connection_text(u"not-the-key"));
  EXPECT_EQ(wrong.number(), data::error::database);
  EXPECT_NE(wrong.description().find(u"密码不正确"), text::Text::npos);
  EXPECT_EQ(wrong.description().find(u"not-the-key"), text::Text::npos);

  const text::Text missing = text::from_utf8(folder.file("missing.dat"));
  const AutomationError gone =
      open_error(u"Provider=SQLCipher;Data Source=" + missing + u";Password=" + key);
  EXPECT_NE(gone.description().find(u"找不到数据库文件"), text::Text::npos);
  EXPECT_NE(gone.description().find(missing), text::Text::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.file("missing.dat")));  // never created

  const AutomationError unknown = open_error(u"Provider=Nothing.Here;Password=" + key);
  EXPECT_EQ(unknown.number(), data::error::no_provider);
  EXPECT_EQ(unknown.description().find(key), text::Text::npos);

  auto conn = make_object<Connection>();
  conn->set_connection_string(connection_text(key));
  conn->open();
  try {
    conn->execute(u"selec nothing");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), data::error::database);
    EXPECT_NE(e.description().find(u"SQL"), text::Text::npos);
    EXPECT_EQ(e.description().find(key), text::Text::npos);
  }
  EXPECT_EQ(conn->state(), 1);  // a failing statement leaves the connection open
}

TEST_F(KeyedDatabase, FileIsEncrypted) {
  std::ifstream in(folder.file("Info_DB.dat"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes.find("SQLite format 3"), std::string::npos);
  EXPECT_EQ(bytes.find("O'Brien"), std::string::npos);
}

TEST_F(KeyedDatabase, ClosedObjectsRefuseWork) {
  auto conn = make_object<Connection>();
  EXPECT_THROW(conn->execute(u"select 1"), AutomationError);
  EXPECT_THROW(conn->close(), AutomationError);
  auto rs = make_object<Recordset>();
  EXPECT_THROW(rs->eof(), AutomationError);
}

TEST_F(KeyedDatabase, ReopeningReusesTheSessionOnlyForTheSameFileAndKey) {
  auto count = [&](const text::Text& password) {
    auto conn = make_object<Connection>();
    conn->set_connection_string(connection_text(password));
    conn->open();
    return conn->execute(u"select count(*) from people")->value(0).to_i4();
  };
  EXPECT_EQ(count(key), 3);
  EXPECT_EQ(count(key), 3);  // from the pool
  EXPECT_THROW(count(u"wrong"), AutomationError);

  // A file replaced at the same path is opened afresh.
  std::filesystem::remove(folder.file("Info_DB.dat"));
  {
    data::SqlCipherSession db(path(), key, data::SqlCipherSession::Mode::create_new);
    db.run(u"CREATE TABLE people (id INTEGER)", {});
    db.run(u"INSERT INTO people VALUES (1)", {});
  }
  EXPECT_EQ(count(key), 1);
  std::filesystem::remove(folder.file("Info_DB.dat"));
  EXPECT_THROW(count(key), AutomationError);
}
