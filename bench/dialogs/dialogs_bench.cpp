// How long the applicant waits: from the click on a funding row to the
// loaded JJZZ dialog, and from OK to the saved, protected document. A plain
// copy of the same form file is measured beside them as the yardstick.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "core/settings.h"
#include "core/tavrin.h"
#include "editions/special/jjzz.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "platform/ui/toolkit.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A toolkit that does what the bench needs the moment the dialog is shown.
class BenchToolkit : public ui::Toolkit {
 public:
  std::function<void(ui::Form&)> on_shown;
  void run_modal(ui::Form& form) override {
    on_shown(form);
    if (form.loaded()) form.close_box();
  }
  void show_modeless(ui::Form& form) override { run_modal(form); }
  ui::Answer message_box(const ui::Message&) override { return ui::Answer::ok; }
  std::optional<text::Text> browse_folder(const ui::Form*, text::TextView) override { return std::nullopt; }
};

struct Setup {
  fixtures::ScratchDir scratch;
  const fs::path& folder = scratch.path();
  fs::path form = folder / "Kelvane.docx";
  Setup() {
    automation::enter_apartment();
    fs::copy_file(FD_SPECIAL_SETTINGS, folder / "Kelvane.ini");
    core::set_library_folder_for_tests(folder);
    fs::copy_file(FD_SPECIAL_TEMPLATE, form);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

void show_jjzz(const std::shared_ptr<document::Document>& doc) {
  auto tavrin = automation::make_object<core::Tavrin>();
  std::vector<automation::Variant> args{automation::Variant(std::int16_t(3124)),
                                        automation::Variant(document::control_object(doc, u"lblJJZZQK_3124"))};
  tavrin->call(u"ShowForm_JJZZ", args);
}

void BM_PlainCopyOfTheForm(benchmark::State& state) {
  const fs::path target = setup().folder / "copy.docx";
  for (auto _ : state) fs::copy_file(setup().form, target, fs::copy_options::overwrite_existing);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(setup().form)));
}

// From ShowForm_JJZZ to the dialog loaded and about to show: the lists
// filled, the document unprotected, the row read.
void BM_ShowFormJJZZToLoaded(benchmark::State& state) {
  auto doc = document::Application::instance().open(setup().form);
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  Clock::time_point shown;
  kit.on_shown = [&](ui::Form&) { shown = Clock::now(); };
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    show_jjzz(doc);
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  document::Application::instance().close(doc);
}

// The same with the document already unprotected, so the Load's UnProtect
// has nothing to do: the dialog's own part of the wait. (The Unload event
// protects again; that is undone outside the measured time.)
void BM_ShowFormJJZZToLoadedWithoutPasswordCheck(benchmark::State& state) {
  auto doc = document::Application::instance().open(setup().form);
  auto qvd = automation::make_object<core::Tavrin>();
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  Clock::time_point shown;
  kit.on_shown = [&](ui::Form&) { shown = Clock::now(); };
  for (auto _ : state) {
    qvd->UnProtect();
    const Clock::time_point start = Clock::now();
    show_jjzz(doc);
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  document::Application::instance().close(doc);
}

// OK on a filled row, from the click until the document is saved:
// unprotect (already done by Load), the label and the three bookmarks, the
// atomic save. With `whole` set, until the handler has also jumped,
// unloaded (which protects: one password hash) and protected.
void jjzz_ok(benchmark::State& state, bool whole) {
  auto doc = document::Application::instance().open(setup().form);
  Clock::time_point saved;
  const int observer = doc->add_observer([&](const document::DocumentEvent& e) {
    if (e.kind == document::DocumentEvent::Kind::saved) saved = Clock::now();
  });
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  double seconds = 0;
  int round = 0;
  kit.on_shown = [&](ui::Form& form) {
    auto& jjzz = static_cast<special::JJZZ&>(form);
    jjzz.txtJJZZ_PZDW.type_text(u"国家自然科学基金委员会" + text::number(++round % 7));
    jjzz.txtJJZZ_JJMC.type_text(u"面上项目");
    const Clock::time_point start = Clock::now();
    jjzz.btnAdd.click();
    seconds = std::chrono::duration<double>((whole ? Clock::now() : saved) - start).count();
  };
  for (auto _ : state) {
    show_jjzz(doc);
    state.SetIterationTime(seconds);
  }
  doc->remove_observer(observer);
  document::Application::instance().close(doc);
}

void BM_JJZZOkThroughSave(benchmark::State& state) { jjzz_ok(state, false); }
void BM_JJZZOkWholeHandler(benchmark::State& state) { jjzz_ok(state, true); }

// ActiveDocument.Save alone on the same form, one bookmark changed: the
// share of the commit that is the document's own saving.
void BM_DocumentSaveAlone(benchmark::State& state) {
  auto doc = document::Application::instance().open(setup().form);
  doc->unprotect(core::settings().protection_password());
  int round = 0;
  for (auto _ : state) {
    doc->set_bookmark_text(u"S_3125", text::number(++round));
    doc->save();
  }
  document::Application::instance().close(doc);
}

// What the protection steps alone cost: one UnProtect and one Protect with
// the edition's password (each a Word password hash of 100000 rounds).
void BM_UnProtectThenProtect(benchmark::State& state) {
  auto doc = document::Application::instance().open(setup().form);
  auto qvd = automation::make_object<core::Tavrin>();
  for (auto _ : state) {
    qvd->UnProtect();
    qvd->Protect();
  }
  document::Application::instance().close(doc);
}

}  // namespace

BENCHMARK(BM_PlainCopyOfTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormJJZZToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed count: each round also spends two password hashes outside the
// measured time, which the automatic count would multiply.
BENCHMARK(BM_ShowFormJJZZToLoadedWithoutPasswordCheck)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JJZZOkThroughSave)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JJZZOkWholeHandler)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentSaveAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnProtectThenProtect)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
