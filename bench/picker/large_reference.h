#pragma once
// An edition folder whose reference database holds 50,000 generated units,
// made once per process, and a picker request for them.

#include <filesystem>
#include <fstream>

#include "core/edition.h"
#include "core/settings.h"
#include "picker/module1.h"
#include "platform/ui/label.h"
#include "refdb/reference_tables.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "tools/refdb/database_builder.h"

namespace bench_picker {

constexpr int unit_rows = 50000;

// An edition folder whose Info_DB.dat holds 50,000 generated units.
class LargeReference {
 public:
  LargeReference() {
    const auto seed = folder_.path() / "seed";
    std::filesystem::create_directories(seed);
    for (const auto& t : refdb::reference_tables)
      std::filesystem::copy_file(std::filesystem::path(FD_TEST_SEED) / (std::string(t.name) + ".csv"),
                                 seed / (std::string(t.name) + ".csv"));
    const char* places[] = {"北京", "上海", "广州", "深圳", "武汉", "成都", "西安", "南京", "杭州", "天津"};
    const char* kinds[] = {"大学", "研究所", "集团有限公司", "科技股份有限公司", "研究院"};
    const int dwlx[] = {2, 3, 5, 6, 1, 2, 3};
    std::ofstream units(seed / "QVDH_DEPT.csv", std::ios::binary | std::ios::trunc);
    units << "DEPTID,DWMC,DWLX,FATHERID\n";
    for (int i = 1; i <= unit_rows; ++i)
      units << 100000 + i << "," << places[i % 10] << "第" << i << kinds[i % 5] << "," << dwlx[i % 7] << ",0\n";
    units.close();

    const std::string name = text::to_utf8(core::edition().library_name);
    std::filesystem::copy_file(FD_EDITION_SETTINGS, folder_.path() / (name + ".ini"));
    refdb_tool::build_reference_database(seed.string(), fixtures::sample_setting(FD_EDITION_SETTINGS, "refdb_password"),
                                         folder_.file("Info_DB.dat"));
    core::set_library_folder_for_tests(folder_.path());
  }
  ~LargeReference() { core::set_library_folder_for_tests({}); }

 private:
  fixtures::ScratchDir folder_;
};

inline LargeReference& reference() {
  static LargeReference r;
  return r;
}

inline void request_units() {
  picker::Module1& m = picker::module1();
  m.PickInfoType = 1;
  m.PickUnitType = 0;
  m.PickTarget = automation::make_object<ui::Label>(u"name");
  m.PickTargetId = m.PickTarget;
}

}  // namespace bench_picker
