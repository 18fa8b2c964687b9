// How long the applicant waits: from the click on a row to its loaded
// dialog, and from OK to the saved, protected document; for JJZZ and for
// ZYXL, the heavier of the two edition dialogs added after it (four lists
// and four boxes, against CGJL's two and three). A plain copy of the same
// form file is measured beside them as the yardstick.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/settings.h"
#include "core/tavrin.h"
#include "editions/special/cgjl.h"
#include "editions/special/jjzz.h"
#include "editions/special/zyxl.h"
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

// One row of the form opened through its ShowForm member, and what the
// applicant types into it before OK.
struct Row {
  const char16_t* member;
  std::int16_t num;
  std::optional<std::int16_t> mtype;  // CGJL's mode
  const char16_t* label;
  // Types a filled row (a little different each round) and returns OK.
  std::function<ui::Button&(ui::Form&, int round)> fill;
};

const Row jjzz_row{u"ShowForm_JJZZ", 3124, std::nullopt, u"lblJJZZQK_3124", [](ui::Form& form, int round) -> ui::Button& {
                     auto& jjzz = static_cast<special::JJZZ&>(form);
                     jjzz.txtJJZZ_PZDW.type_text(u"国家自然科学基金委员会" + text::number(round % 7));
                     jjzz.txtJJZZ_JJMC.type_text(u"面上项目");
                     return jjzz.btnAdd;
                   }};

// The study row: four lists and four boxes, a period to check.
const Row zyxl_row{u"ShowForm_ZYXL", 3019, std::nullopt, u"lblXL_3019", [](ui::Form& form, int round) -> ui::Button& {
                     auto& zyxl = static_cast<special::ZYXL&>(form);
                     zyxl.Combo1.set_text(u"2001");
                     zyxl.Combo3.set_text(u"2005");
                     zyxl.txtZYXL_BYYX.type_text(u"北京大学" + text::number(round % 7));
                     zyxl.txtZYXL_SXZY.type_text(u"理学学士");
                     zyxl.txtZYXL_XW.type_text(u"物理学");
                     zyxl.txtZYXL_DSMC.type_text(u"王明");
                     return zyxl.btnAdd;
                   }};

// An honour row: the mode's texts set on Load, two lists and three boxes.
const Row cgjl_row{u"ShowForm_CGJL", 3176, 2, u"lblCGJLQK_3176", [](ui::Form& form, int round) -> ui::Button& {
                     auto& cgjl = static_cast<special::CGJL&>(form);
                     cgjl.txtCGJL_PZDW.type_text(u"中华全国总工会" + text::number(round % 7));
                     cgjl.txtCGJL_JLMC.type_text(u"全国五一劳动奖章");
                     return cgjl.btnAdd;
                   }};

void show(const Row& row, const std::shared_ptr<document::Document>& doc) {
  auto tavrin = automation::make_object<core::Tavrin>();
  std::vector<automation::Variant> args{automation::Variant(row.num)};
  if (row.mtype) args.emplace_back(*row.mtype);
  args.emplace_back(document::control_object(doc, row.label));
  tavrin->call(row.member, args);
}

void BM_PlainCopyOfTheForm(benchmark::State& state) {
  const fs::path target = setup().folder / "copy.docx";
  for (auto _ : state) fs::copy_file(setup().form, target, fs::copy_options::overwrite_existing);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(setup().form)));
}

// From the ShowForm member to the dialog loaded and about to show: the
// lists filled, the document unprotected, the row read.
void BM_ShowFormToLoaded(benchmark::State& state, const Row& row) {
  auto doc = document::Application::instance().open(setup().form);
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  Clock::time_point shown;
  kit.on_shown = [&](ui::Form&) { shown = Clock::now(); };
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    show(row, doc);
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  document::Application::instance().close(doc);
}

// The same with the document already unprotected, so the Load's UnProtect
// has nothing to do: the dialog's own part of the wait. (The Unload event
// protects again; that is undone outside the measured time.)
void BM_ShowFormToLoadedWithoutPasswordCheck(benchmark::State& state, const Row& row) {
  auto doc = document::Application::instance().open(setup().form);
  auto qvd = automation::make_object<core::Tavrin>();
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  Clock::time_point shown;
  kit.on_shown = [&](ui::Form&) { shown = Clock::now(); };
  for (auto _ : state) {
    qvd->UnProtect();
    const Clock::time_point start = Clock::now();
    show(row, doc);
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  document::Application::instance().close(doc);
}

// OK on a filled row, from the click until the document is saved:
// unprotect (already done by Load), the label and the row's bookmarks, the
// atomic save. Or only until the last of the row's writes, before the
// save: the dialog's own share of OK. Or until the handler has also
// jumped, unloaded (which protects: one password hash) and protected.
enum class Until { written, saved, handler_done };

void ok(benchmark::State& state, const Row& row, Until until) {
  auto doc = document::Application::instance().open(setup().form);
  Clock::time_point written, saved;
  const int observer = doc->add_observer([&](const document::DocumentEvent& e) {
    using Kind = document::DocumentEvent::Kind;
    if (e.kind == Kind::saved) saved = Clock::now();
    if (e.kind == Kind::bookmark_written || e.kind == Kind::caption_written) written = Clock::now();
  });
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  double seconds = 0;
  int round = 0;
  kit.on_shown = [&](ui::Form& form) {
    ui::Button& ok_button = row.fill(form, ++round);
    const Clock::time_point start = Clock::now();
    ok_button.click();
    const Clock::time_point end = until == Until::written ? written : until == Until::saved ? saved : Clock::now();
    seconds = std::chrono::duration<double>(end - start).count();
  };
  for (auto _ : state) {
    show(row, doc);
    state.SetIterationTime(seconds);
  }
  doc->remove_observer(observer);
  document::Application::instance().close(doc);
}

void BM_OkThroughSave(benchmark::State& state, const Row& row) { ok(state, row, Until::saved); }
void BM_OkUntilTheSave(benchmark::State& state, const Row& row) { ok(state, row, Until::written); }
void BM_OkWholeHandler(benchmark::State& state, const Row& row) { ok(state, row, Until::handler_done); }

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
// A fixed count where each round also spends two password hashes outside
// the measured time, which the automatic count would multiply.
BENCHMARK_CAPTURE(BM_ShowFormToLoaded, JJZZ, jjzz_row)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowFormToLoadedWithoutPasswordCheck, JJZZ, jjzz_row)
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OkThroughSave, JJZZ, jjzz_row)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OkWholeHandler, JJZZ, jjzz_row)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowFormToLoaded, ZYXL, zyxl_row)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShowFormToLoadedWithoutPasswordCheck, ZYXL, zyxl_row)
    ->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OkThroughSave, ZYXL, zyxl_row)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OkUntilTheSave, ZYXL, zyxl_row)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentSaveAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnProtectThenProtect)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
