// The plain SQLite library exports the same symbols as SQLCipher; loaded
// beside it one of them would silently serve the other's calls.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/connection.h"
#include "platform/data/sqlcipher_session.h"
#include "tests/fixtures/scratch_dir.h"

TEST(ProcessMaps, NoPlainSqliteLoadedBesideSqlCipherAndTheOdbcDriver) {
  fixtures::ScratchDir folder;
  const text::Text path = text::from_utf8(folder.file("x.dat"));
  data::SqlCipherSession(path, u"k", data::SqlCipherSession::Mode::create_new).run(u"create table t(a)", {});
  auto conn = automation::make_object<data::Connection>();
  conn->set_connection_string(u"Provider=SQLCipher;Data Source=" + path + u";Password=k");
  conn->open();
  // Loads the driver manager and the PostgreSQL driver even if nothing listens.
  auto odbc = automation::make_object<data::Connection>();
  odbc->set_connection_string(u"driver={PostgreSQL Unicode};server=127.0.0.1;port=1;uid=x;pwd=y;database=z");
  EXPECT_THROW(odbc->open(), automation::AutomationError);

  std::ifstream maps("/proc/self/maps");
  std::string line;
  bool cipher = false;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("libsqlite3.so"), std::string::npos) << line;
    if (line.find("libsqlcipher.so") != std::string::npos) cipher = true;
  }
  EXPECT_TRUE(cipher);
}
