// The picker as the window shows it, in Qt widgets offscreen, on a unit
// table of 50,000 rows: from the request to the painted dialog with its
// list, and from a search's click to the painted list. Goal: under 30 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListView>

#include "bench/picker/large_reference.h"
#include "picker/basic_info.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/script/script_toolkit.h"

namespace {

using bench_picker::reference;
using bench_picker::request_units;

// What the user waits for: the events handled (the list's delayed layout
// among them) and the dialog drawn.
void paint(QWidget& dialog) {
  QApplication::processEvents();
  dialog.repaint();
}

void BM_OpenUnitPickerInQt(benchmark::State& state) {
  reference();
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed(user);
  int rows = 0;
  for (auto _ : state) {
    request_units();
    picker::Basic_Info form;
    form.load();
    ui::qt::FormDialog dialog(form, nullptr);
    dialog.show();
    paint(dialog);
    rows = dialog.findChild<QListView*>("ListBox1")->model()->rowCount();
    form.unload();
  }
  if (!user.message_texts().empty()) state.SkipWithError("the picker showed a message");
  state.counters["rows"] = rows;
}
BENCHMARK(BM_OpenUnitPickerInQt)->Unit(benchmark::kMillisecond);

void BM_SearchUnitPickerInQt(benchmark::State& state, const char16_t* keyword) {
  reference();
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed(user);
  request_units();
  picker::Basic_Info form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  paint(dialog);
  form.TextBox1.type_text(keyword);
  for (auto _ : state) {
    form.CommandButton1.click();
    paint(dialog);
  }
  state.counters["rows"] = dialog.findChild<QListView*>("ListBox1")->model()->rowCount();
  if (!user.message_texts().empty() || !form.loaded()) state.SkipWithError("the search failed");
  form.unload();
}
BENCHMARK_CAPTURE(BM_SearchUnitPickerInQt, broad, u"研究所")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchUnitPickerInQt, narrow, u"第4242")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchUnitPickerInQt, everything, u"")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
