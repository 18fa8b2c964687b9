// Runs against the private PostgreSQL server of the postgres fixture.
#include <gtest/gtest.h>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "tests/fixtures/sample_settings.h"

using automation::AutomationError;
using automation::make_object;
using automation::Variant;

namespace {

std::string setting(const char* key) { return fixtures::sample_setting(FD_SAMPLE_SETTINGS, key); }

text::Text server_text(const std::string& password) {
  return text::from_utf8("driver={" + setting("server_driver") + "};server=" + setting("server_name") +
                         ";port=" + setting("server_port") + ";uid=" + setting("server_login") +
                         ";pwd=" + password + ";database=" + setting("server_database"));
}

}  // namespace

TEST(OdbcPostgres, BoundValuesAndTypedColumnsRoundTrip) {
  auto conn = make_object<data::Connection>();
  conn->set_connection_string(server_text(setting("server_password")));
  conn->call(u"Open");
  ASSERT_EQ(conn->get(u"State").to_i4(), 1);

  conn->execute(u"drop table if exists odbc_probe");
  conn->execute(u"create table odbc_probe (id integer, big bigint, ratio double precision, name text, note text)");
  conn->execute(u"insert into odbc_probe values (?, ?, ?, ?, ?)",
                {Variant(std::int32_t{7}), Variant(5000000000.0), Variant(0.5), Variant(u"O'Brien 张三"), Variant::null()});

  auto rs = conn->execute(u"select id, big, ratio, name, note from odbc_probe where name like ?", {Variant(u"%'B%")});
  ASSERT_EQ(rs->record_count(), 1);
  EXPECT_EQ(rs->value(0), Variant(std::int32_t{7}));
  EXPECT_EQ(rs->value(1).to_double(), 5000000000.0);
  EXPECT_EQ(rs->value(2).to_double(), 0.5);
  EXPECT_EQ(rs->value(Variant(u"NAME")).to_text(), u"O'Brien 张三");
  EXPECT_TRUE(rs->value(4).is_null());

  // A long text comes back whole (it arrives in pieces).
  const text::Text long_text(3000, u'长');
  conn->execute(u"update odbc_probe set note = ?", {Variant(long_text)});
  EXPECT_EQ(conn->execute(u"select note from odbc_probe")->value(0).to_text(), long_text);
  conn->execute(u"drop table odbc_probe");
  conn->close();
}

TEST(OdbcPostgres, ErrorsNeverCarryThePassword) {
  const std::string password = setting("server_password");
  auto conn = make_object<data::Connection>();
  conn->set_connection_string(server_text(password));
  conn->open();
  try {
    conn->execute(u"select * from no_such_table");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), data::error::database);
    EXPECT_NE(e.description().find(u"no_such_table"), text::Text::npos);
    EXPECT_EQ(e.description().find(text::from_utf8(password)), text::Text::npos);
  }

  auto wrong = make_object<data::Connection>();
  wrong->set_connection_string(server_text("WRONG_PASSWORD_XYZ"));
  try {
    wrong->open();
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), data::error::database);
    EXPECT_EQ(e.description().find(u"WRONG_PASSWORD_XYZ"), text::Text::npos);
    EXPECT_EQ(wrong->state(), 0);
  }
}
