#pragma once
// A temporary edition folder for the statically linked edition: the sample
// settings as <Edition>.ini, Info_DB.dat built from the small test seed and
// the test database, each keyed as the settings say. The edition's
// library_folder() points there while it lives.

#include <filesystem>
#include <string>

#include "core/edition.h"
#include "core/settings.h"
#include "tests/data/sample_settings.h"
#include "tests/data/temp_folder.h"
#include "tools/refdb/database_builder.h"

namespace test_support {

class EditionFolder {
 public:
  explicit EditionFolder(const std::string& seed_dir = FD_TEST_SEED) : folder_("fd-edition") {
    const std::string name = text::to_utf8(core::edition().library_name);
    std::filesystem::copy_file(FD_EDITION_SETTINGS, folder_.path() / (name + ".ini"));
    refdb_tool::build_reference_database(seed_dir, setting("refdb_password"), folder_.file("Info_DB.dat"));
    refdb_tool::build_test_database(setting("testdb_password"), folder_.file("测试库.dat"));
    core::set_library_folder_for_tests(folder_.path());
  }
  ~EditionFolder() { core::set_library_folder_for_tests({}); }

  static std::string setting(const char* key) { return sample_setting(FD_EDITION_SETTINGS, key); }
  const std::filesystem::path& path() const { return folder_.path(); }
  std::string file(const std::string& name) const { return folder_.file(name); }

 private:
  TempFolder folder_;
};

}  // namespace test_support
