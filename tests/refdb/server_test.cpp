// Conn_SQl against the private PostgreSQL server of the postgres fixture.
#include <gtest/gtest.h>

#include "core/sys_conndb.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/script/script_toolkit.h"
#include "refdb/module_connections.h"
#include "tests/fixtures/edition_folder.h"

TEST(ServerDatabase, ConnSqlOpensTheServerOfTheSettingsOverOdbc) {
  fixtures::EditionFolder folder;
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed(user);
  auto conn = automation::make_object<core::Sys_ConnDb>();
  conn->call(u"Conn_SQl");
  EXPECT_TRUE(user.events(ui::script::Event::Kind::message).empty());
  auto& server = *refdb::server_connection();
  ASSERT_EQ(server.state(), 1);
  EXPECT_EQ(server.execute(u"select current_database(), current_user")->value(0).to_text(), u"Info_DB");
  EXPECT_EQ(server.execute(u"select current_user")->value(0).to_text(),
            text::from_utf8(folder.setting("server_login")));
}

TEST(ServerDatabase, ConnSqlReportsAnUnreachableServerWithoutThePassword) {
  fixtures::EditionFolder folder;
  // The same settings with another port, where nothing listens.
  const std::string ini = text::to_utf8(core::edition().library_name) + ".ini";
  std::string content = fixtures::read_file(folder.path() / ini);
  const std::string port = "server_port = " + folder.setting("server_port");
  content.replace(content.find(port), port.size(), "server_port = 1");
  std::ofstream(folder.path() / ini) << content;
  core::set_library_folder_for_tests(folder.path());  // read the settings afresh

  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed(user);
  auto conn = automation::make_object<core::Sys_ConnDb>();
  conn->Conn_SQl();
  const auto shown = user.events(ui::script::Event::Kind::message);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, u"错误提示");
  EXPECT_EQ(shown[0].text.find(text::from_utf8(folder.setting("server_password"))), text::Text::npos);
  EXPECT_EQ(refdb::server_connection()->state(), 0);
}
