// The deployment settings beside the library: read, validated, and failing
// with the file and key named but never the value.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/settings.h"
#include "core/form_object.h"
#include "platform/automation/error.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using automation::AutomationError;

namespace {

const char* good_ini =
    "# sample\n"
    "protection_password = abcDEF\n"
    "completion_code = qwertyuiopa\n"
    "refdb_password = abc123def456ghi78\n"
    "testdb_password = 0042\n"
    "server_driver = PostgreSQL Unicode\n"
    "server_name = 127.0.0.1\n"
    "server_port = 54329\n"
    "server_database = Info_DB\n"
    "server_login = LOGIN_NAME_18CHARS\n"
    "server_password = PASS_WORD_18_CHARS\n";

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    core::set_library_folder_for_tests(folder);
  }
  void TearDown() override { core::set_library_folder_for_tests({}); }
  void write(const std::string& content) {
    std::ofstream(core::settings_file(), std::ios::binary) << content;
    core::set_library_folder_for_tests(folder);  // read afresh
  }
  // The error of reading `key` (through `read`), checked for the file and
  // the key, and for never carrying `secret`.
  template <class F>
  void expect_error(F read, const std::string& key, const std::string& secret) {
    try {
      read();
      ADD_FAILURE() << "no error for " << key;
    } catch (const AutomationError& e) {
      const std::string what = e.what();
      EXPECT_EQ(e.number(), automation::error::settings);
      EXPECT_NE(what.find(core::settings_file().string()), std::string::npos) << what;
      EXPECT_NE(what.find(key), std::string::npos) << what;
      if (!secret.empty()) {
        EXPECT_EQ(what.find(secret), std::string::npos) << what;
      }
    }
  }
  fixtures::ScratchDir scratch;
  const fs::path& folder = scratch.path();
};

}  // namespace

TEST_F(SettingsFile, ReadsEveryKeyOfTheEditionsFile) {
  EXPECT_EQ(core::settings_file(), folder / "Kelvane.ini");
  write(good_ini);
  const core::Settings& s = core::settings();
  EXPECT_EQ(s.protection_password(), u"abcDEF");
  EXPECT_EQ(s.completion_code(), u"qwertyuiopa");
  EXPECT_EQ(s.refdb_password(), u"abc123def456ghi78");
  EXPECT_EQ(s.testdb_password(), u"0042");
  EXPECT_EQ(s.server_driver(), u"PostgreSQL Unicode");
  EXPECT_EQ(s.server_port(), u"54329");
  EXPECT_EQ(s.server_login(), u"LOGIN_NAME_18CHARS");
  EXPECT_EQ(s.server_password(), u"PASS_WORD_18_CHARS");
  EXPECT_EQ(automation::make_object<core::FormObject>()->call(u"Set_SBM"), automation::Variant(u"qwertyuiopa"));
}

TEST_F(SettingsFile, MissingFileIsAnErrorAtFirstUse) {
  expect_error([] { core::settings(); }, "Kelvane.ini", "");
  // Once the file is there, it is read: a failure is not remembered.
  write(good_ini);
  EXPECT_EQ(core::settings().completion_code(), u"qwertyuiopa");
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsReportedAsSuchNotAsAMissingKey) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a folder", [] { fs::create_directories(core::settings_file()); }, "这是一个文件夹"},
      {"a link to itself", [] { fs::create_symlink(core::settings_file(), core::settings_file()); }, "符号链接"},
  };
  for (const Case& c : cases) {
    fs::remove_all(core::settings_file());
    c.make();
    core::set_library_folder_for_tests(folder);
    try {
      core::settings().completion_code();
      ADD_FAILURE() << c.what;
    } catch (const AutomationError& e) {
      const std::string what = e.what();
      EXPECT_EQ(e.number(), automation::error::settings);
      EXPECT_NE(what.find("无法访问文件"), std::string::npos) << c.what << ": " << what;
      EXPECT_NE(what.find(c.reason), std::string::npos) << c.what << ": " << what;
      EXPECT_EQ(what.find("缺少键"), std::string::npos) << c.what << ": " << what;
    }
  }
  fs::remove_all(core::settings_file());
}

TEST_F(SettingsFile, MalformedLineIsNamedByNumberNotByContent) {
  write(std::string(good_ini) + "secretvalue99\n");
  expect_error([] { core::settings(); }, "12", "secretvalue99");
}

TEST_F(SettingsFile, WrongOrMissingValuesNameTheKeyNotTheValue) {
  struct Case {
    const char* key;
    const char* bad;  // empty: the key is left out
    const text::Text& (core::Settings::*read)() const;
  } cases[] = {
      {"protection_password", "abcde1", &core::Settings::protection_password},
      {"protection_password", "abcdefg", &core::Settings::protection_password},
      {"protection_password", "", &core::Settings::protection_password},
      {"completion_code", "qwertyuiopA", &core::Settings::completion_code},
      {"completion_code", "qwertyuiop", &core::Settings::completion_code},
      {"refdb_password", "abc123def456ghi7X", &core::Settings::refdb_password},
      {"testdb_password", "12a4", &core::Settings::testdb_password},
      {"testdb_password", "12345", &core::Settings::testdb_password},
      {"server_login", "login_name_18chars", &core::Settings::server_login},
      {"server_password", "PASS_WORD_18_CHAR", &core::Settings::server_password},
      {"server_port", "54x29", &core::Settings::server_port},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.bad);
    std::string ini;
    std::istringstream lines(good_ini);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind(std::string(c.key) + " ", 0) == 0) {
        if (*c.bad) ini += std::string(c.key) + " = " + c.bad + "\n";
      } else {
        ini += line + "\n";
      }
    }
    write(ini);
    expect_error([&] { (core::settings().*c.read)(); }, c.key, *c.bad ? c.bad : "");
    // Keys that are fine stay readable.
    if (std::string(c.key) != "completion_code") {
      EXPECT_EQ(core::settings().completion_code(), u"qwertyuiopa");
    }
  }
}

TEST_F(SettingsFile, LibraryFolderIsTheLibrarysOwnUnlessPointedElsewhere) {
  core::set_library_folder_for_tests({});
  // Linked statically, the "library" is this test program.
  EXPECT_EQ(core::library_folder(), fs::canonical("/proc/self/exe").parent_path());
  EXPECT_TRUE(core::library_folder().is_absolute());
}
