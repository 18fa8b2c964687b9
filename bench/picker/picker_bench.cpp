// The picker on a unit table of 50,000 rows: opening to a filled list (the
// connection, the query and the rows), and a keyword search in it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "core/edition.h"
#include "core/settings.h"
#include "core/sys_conndb.h"
#include "picker/basic_info.h"
#include "picker/module1.h"
#include "platform/data/session_pool.h"
#include "refdb/module_connections.h"
#include "platform/ui/label.h"
#include "platform/ui/script/script_toolkit.h"
#include "refdb/reference_tables.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "tools/refdb/database_builder.h"

namespace {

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

LargeReference& reference() {
  static LargeReference r;
  return r;
}

void request_units() {
  picker::Module1& m = picker::module1();
  m.PickInfoType = 1;
  m.PickUnitType = 0;
  m.PickTarget = automation::make_object<ui::Label>(u"name");
  m.PickTargetId = m.PickTarget;
}

void BM_OpenUnitPicker(benchmark::State& state) {
  reference();
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed(user);
  std::size_t rows = 0;
  for (auto _ : state) {
    request_units();
    picker::Basic_Info form;
    form.load();
    rows = form.ListBox1.items().size();
    form.unload();
  }
  if (!user.message_texts().empty()) state.SkipWithError("the picker showed a message");
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OpenUnitPicker)->Unit(benchmark::kMillisecond);

// The first opening in a process: the key is derived and every page read
// and decrypted from the file.
void BM_OpenUnitPickerFirstTime(benchmark::State& state) {
  reference();
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed(user);
  for (auto _ : state) {
    state.PauseTiming();
    refdb::reference_connection() = nullptr;
    data::drop_pooled_sessions();
    state.ResumeTiming();
    request_units();
    picker::Basic_Info form;
    form.load();
    form.unload();
  }
  if (!user.message_texts().empty()) state.SkipWithError("the picker showed a message");
}
BENCHMARK(BM_OpenUnitPickerFirstTime)->Unit(benchmark::kMillisecond);

void BM_SearchUnitPicker(benchmark::State& state, const char16_t* keyword) {
  reference();
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed(user);
  request_units();
  picker::Basic_Info form;
  form.load();
  form.TextBox1.type_text(keyword);
  for (auto _ : state) form.CommandButton1.click();
  state.counters["rows"] = static_cast<double>(form.ListBox1.items().size());
  if (!user.message_texts().empty() || !form.loaded()) state.SkipWithError("the search failed");
  form.unload();
}
BENCHMARK_CAPTURE(BM_SearchUnitPicker, broad, u"研究所")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchUnitPicker, narrow, u"第4242")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
