// The picker on a unit table of 50,000 rows: opening to a filled list (the
// connection, the query and the rows), and a keyword search in it.
#include <benchmark/benchmark.h>

#include "bench/picker/large_reference.h"
#include "core/sys_conndb.h"
#include "picker/basic_info.h"
#include "platform/data/session_pool.h"
#include "platform/ui/script/script_toolkit.h"
#include "refdb/module_connections.h"

namespace {

using bench_picker::reference;
using bench_picker::request_units;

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
