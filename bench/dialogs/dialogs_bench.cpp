// How long the applicant waits: from the click on a funding row to the
// loaded JJZZ dialog, and from OK to the saved, protected document; the
// same for the heaviest fixed section, the special edition's basic
// information (JBXX: ten lists filled, every bookmark and picked box read
// back). A plain copy of the same form file and the document's save alone
// are measured beside them as the yardsticks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "core/settings.h"
#include "core/tavrin.h"
#include "editions/special/jbxx.h"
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

// The basic information section as an applicant leaves it: every
// bookmark JBXX reads holds a text its lists or boxes take.
void fill_basic_information(const fs::path& file) {
  auto doc = document::Application::instance().open(file);
  doc->unprotect(core::settings().protection_password());
  doc->set_control_caption(u"lblName", u"张三");
  const std::pair<const char16_t*, const char16_t*> filled[] = {
      {u"S_3008_1", u"女"},         {u"S_3008", u"2"},         {u"S_3009", u"1981-11-02"},
      {u"S_3012", u"110101198111020021"}, {u"S_3192", u"研究员"}, {u"S_3011", u"九三学社"},
      {u"S_3010_1", u"汉族"},       {u"S_3010", u"1"},         {u"S_3013", u"2005-09"},
      {u"S_3014", u"2007-09"},      {u"S_3015", u"2008-03"},   {u"S_3016", u"数学"},
      {u"S_3017", u"北京大学"},     {u"S_3018", u"某某集团有限公司"}};
  for (auto [name, value] : filled) doc->set_bookmark_text(name, value);
  doc->protect(document::allow_only_form_fields, true, core::settings().protection_password());
  doc->save();
  document::Application::instance().close(doc);
}

struct Setup {
  fixtures::ScratchDir scratch;
  const fs::path& folder = scratch.path();
  fs::path form = folder / "Kelvane.docx";
  fs::path filled_basic_information = folder / "Kelvane-basic-information.docx";
  Setup() {
    automation::enter_apartment();
    fs::copy_file(FD_SPECIAL_SETTINGS, folder / "Kelvane.ini");
    core::set_library_folder_for_tests(folder);
    fs::copy_file(FD_SPECIAL_TEMPLATE, form);
    fs::copy_file(FD_SPECIAL_TEMPLATE, filled_basic_information);
    fill_basic_information(filled_basic_information);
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

// From the ShowForm call `show` makes to the dialog loaded and about to
// show; `before` runs ahead of each round, outside the measured time.
void show_to_loaded(benchmark::State& state, const fs::path& form,
                    const std::function<void(const std::shared_ptr<document::Document>&)>& show,
                    const std::function<void()>& before = {}) {
  auto doc = document::Application::instance().open(form);
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  Clock::time_point shown;
  kit.on_shown = [&](ui::Form&) { shown = Clock::now(); };
  for (auto _ : state) {
    if (before) before();
    const Clock::time_point start = Clock::now();
    show(doc);
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  document::Application::instance().close(doc);
}

// From ShowForm_JJZZ to the dialog loaded and about to show: the lists
// filled, the document unprotected, the row read.
void BM_ShowFormJJZZToLoaded(benchmark::State& state) { show_to_loaded(state, setup().form, show_jjzz); }

// The same with the document already unprotected, so the Load's UnProtect
// has nothing to do: the dialog's own part of the wait. (The Unload event
// protects again; that is undone outside the measured time.)
void BM_ShowFormJJZZToLoadedWithoutPasswordCheck(benchmark::State& state) {
  auto qvd = automation::make_object<core::Tavrin>();
  show_to_loaded(state, setup().form, show_jjzz, [&] { qvd->UnProtect(); });
}

// OK from the click until the document is saved, or with `whole` set until
// the handler has also jumped, unloaded (which protects: one password
// hash) and protected. `prepare` types the round's change into the shown
// dialog and returns its OK button. The counter `to_last_write_ms` is the
// dialog's own share before the save: from the click to its last write
// into the document (the checks and every write), free of the disk's
// noise.
void ok_timing(benchmark::State& state, const fs::path& form,
               const std::function<void(const std::shared_ptr<document::Document>&)>& show,
               const std::function<ui::Button&(ui::Form&, int round)>& prepare, bool whole) {
  auto doc = document::Application::instance().open(form);
  Clock::time_point saved, last_write;
  int saves = 0;
  const int observer = doc->add_observer([&](const document::DocumentEvent& e) {
    using Kind = document::DocumentEvent::Kind;
    if (e.kind == Kind::bookmark_written || e.kind == Kind::caption_written) last_write = Clock::now();
    if (e.kind == Kind::saved) {
      saved = Clock::now();
      ++saves;
    }
  });
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  double seconds = 0, to_last_write = 0;
  int round = 0;
  kit.on_shown = [&](ui::Form& form) {
    ui::Button& ok = prepare(form, ++round);
    const Clock::time_point start = Clock::now();
    ok.click();
    seconds = std::chrono::duration<double>((whole ? Clock::now() : saved) - start).count();
    to_last_write += std::chrono::duration<double, std::milli>(last_write - start).count();
  };
  for (auto _ : state) {
    show(doc);
    state.SetIterationTime(seconds);
  }
  state.counters["to_last_write_ms"] = benchmark::Counter(to_last_write / std::max(round, 1));
  // A refused OK would have measured nothing.
  if (saves != round) state.SkipWithError("OK did not save every round");
  doc->remove_observer(observer);
  document::Application::instance().close(doc);
}

// OK on a filled row: unprotect (already done by Load), the label and the
// three bookmarks, the atomic save.
void jjzz_ok(benchmark::State& state, bool whole) {
  ok_timing(
      state, setup().form, show_jjzz,
      [](ui::Form& form, int round) -> ui::Button& {
        auto& jjzz = static_cast<special::JJZZ&>(form);
        jjzz.txtJJZZ_PZDW.type_text(u"国家自然科学基金委员会" + text::number(round % 7));
        jjzz.txtJJZZ_JJMC.type_text(u"面上项目");
        return jjzz.btnAdd;
      },
      whole);
}

void BM_JJZZOkThroughSave(benchmark::State& state) { jjzz_ok(state, false); }
void BM_JJZZOkWholeHandler(benchmark::State& state) { jjzz_ok(state, true); }

// ActiveDocument.Save alone on the same form, one bookmark changed: the
// share of the commit that is the document's own saving.
void save_alone(benchmark::State& state, const fs::path& form, const char16_t* bookmark) {
  auto doc = document::Application::instance().open(form);
  doc->unprotect(core::settings().protection_password());
  int round = 0;
  for (auto _ : state) {
    doc->set_bookmark_text(bookmark, text::number(++round));
    doc->save();
  }
  document::Application::instance().close(doc);
}

void BM_DocumentSaveAlone(benchmark::State& state) { save_alone(state, setup().form, u"S_3125"); }

void show_jbxx(const std::shared_ptr<document::Document>&) {
  automation::make_object<core::Tavrin>()->ShowForm_JBXX();
}

// From ShowForm_JBXX to the dialog loaded and about to show, on a filled
// section: the ten lists filled, the document unprotected, lblName and the
// thirteen bookmarks it reads back taken into the lists and boxes.
void BM_ShowFormJBXXToLoaded(benchmark::State& state) {
  show_to_loaded(state, setup().filled_basic_information, show_jbxx);
}

// OK on the filled section with one box changed, from the click until the
// document is saved: the twelve checks, lblName and the fourteen
// bookmarks, the atomic save. Compare with BM_DocumentSaveAloneJBXXForm.
void BM_JBXXOkThroughSave(benchmark::State& state) {
  ok_timing(
      state, setup().filled_basic_information, show_jbxx,
      [](ui::Form& form, int round) -> ui::Button& {
        auto& jbxx = static_cast<special::JBXX&>(form);
        jbxx.txtZCJRCXMCH.type_text(u"研究员" + text::number(round % 7));
        return jbxx.btnInfo;
      },
      false);
}

// The save alone on the same filled form, one bookmark of the section changed.
void BM_DocumentSaveAloneJBXXForm(benchmark::State& state) {
  save_alone(state, setup().filled_basic_information, u"S_3192");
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
// Targets: the load under 20 ms; OK through the save no more than the save
// alone on the same form plus 0.5 ms.
BENCHMARK(BM_ShowFormJBXXToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JBXXOkThroughSave)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentSaveAloneJBXXForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnProtectThenProtect)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
