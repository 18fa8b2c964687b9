// How long the applicant waits: from the click on an area to the loaded
// dialog, and from OK to the saved, protected document, on the edition's
// form template. A plain copy of the same form file and the document's
// save alone are measured beside them as the yardsticks. Built once per
// edition: dialogs_bench (special: JJZZ, ZYXL, SBXM, JBXX) and
// dialogs_bench_general (XWQK). ZYXL stands for the special edition's other
// entry dialogs: of it and CGJL it does the most (four lists and four boxes
// against two and three, and a period to check). JBXX is the heaviest load
// of all: ten lists filled and every bookmark and picked box read back.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "core/edition.h"
#include "core/settings.h"
#include "core/form_object.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "platform/ui/toolkit.h"
#include "tests/fixtures/scratch_dir.h"
#if defined(FD_EDITION_SPECIAL)
#include "editions/special/jbxx.h"
#include "editions/special/jjzz.h"
#include "editions/special/sbxm.h"
#include "editions/special/zyxl.h"
#else
#include "editions/general/xwqk.h"
#endif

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
  std::optional<text::Text> browse_folder(const ui::Form*, text::TextView, text::TextView) override { return std::nullopt; }
};

struct Setup {
  fixtures::ScratchDir scratch;
  const fs::path& folder = scratch.path();
  const std::string library = text::to_utf8(core::edition().library_name);
  fs::path form = folder / (library + ".docx");
  Setup() {
    automation::enter_apartment();
    fs::copy_file(FD_EDITION_SETTINGS, folder / (library + ".ini"));
    core::set_library_folder_for_tests(folder);
    fs::copy_file(FD_EDITION_TEMPLATE, form);
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

// --- what every dialog's case measures ---

// `show` calls the ShowForm member on `doc`.
using Show = std::function<void(const std::shared_ptr<document::Document>& doc)>;

// From the ShowForm call to the dialog loaded and about to show. With
// `already_unprotected`, the Load's UnProtect has nothing to do: the
// dialog's own part of the wait (the Unload event protects again; that is
// undone outside the measured time). `before` runs once, unmeasured (an OK
// that fills the section first).
void measure_load(benchmark::State& state, const Show& show, bool already_unprotected = false,
                  const std::function<void(ui::Form&)>& before = {}) {
  auto doc = document::Application::instance().open(setup().form);
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  if (before) {
    kit.on_shown = before;
    show(doc);
  }
  Clock::time_point shown;
  kit.on_shown = [&](ui::Form&) { shown = Clock::now(); };
  for (auto _ : state) {
    if (already_unprotected) doc->unprotect(core::settings().protection_password());
    const Clock::time_point start = Clock::now();
    show(doc);
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
  }
  document::Application::instance().close(doc);
}

// OK on a filled dialog, from the click until the document is saved: the
// commit's writes and the atomic save (Until::saved). Or only until its last
// write, before the save: the dialog's own share of OK (Until::written). Or
// until the handler has also jumped, unloaded (which protects: one password
// hash) and protected (Until::handler_done). `fill` types what the user
// types (`round` makes every save a change) and returns the OK button.
enum class Until { written, saved, handler_done };

void measure_ok(benchmark::State& state, const Show& show, const std::function<ui::Button&(ui::Form&, int round)>& fill,
                Until until) {
  auto doc = document::Application::instance().open(setup().form);
  Clock::time_point written, saved;
  const int observer = doc->add_observer([&](const document::DocumentEvent& e) {
    using Kind = document::DocumentEvent::Kind;
    if (e.kind == Kind::saved) saved = Clock::now();
    if (e.kind == Kind::bookmark_written || e.kind == Kind::caption_written || e.kind == Kind::checkbox_written)
      written = Clock::now();
  });
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  double seconds = 0;
  int round = 0;
  kit.on_shown = [&](ui::Form& form) {
    ui::Button& ok = fill(form, ++round);
    const Clock::time_point start = Clock::now();
    ok.click();
    const Clock::time_point end = until == Until::written ? written : until == Until::saved ? saved : Clock::now();
    seconds = std::chrono::duration<double>(end - start).count();
  };
  for (auto _ : state) {
    show(doc);
    state.SetIterationTime(seconds);
  }
  doc->remove_observer(observer);
  document::Application::instance().close(doc);
}

void call(const char16_t* member, std::vector<automation::Variant> args = {}) {
  automation::make_object<core::FormObject>()->call(member, args);
}

// --- yardsticks ---

void BM_PlainCopyOfTheForm(benchmark::State& state) {
  const fs::path target = setup().folder / "copy.docx";
  for (auto _ : state) fs::copy_file(setup().form, target, fs::copy_options::overwrite_existing);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(setup().form)));
}

// ActiveDocument.Save alone on the same form, one bookmark changed: the
// share of the commit that is the document's own saving.
void BM_DocumentSaveAlone(benchmark::State& state) {
  auto doc = document::Application::instance().open(setup().form);
  doc->unprotect(core::settings().protection_password());
  int round = 0;
  for (auto _ : state) {
    doc->set_bookmark_text(u"S_4002", text::number(++round));
    doc->save();
  }
  document::Application::instance().close(doc);
}

// What the protection steps alone cost: one unprotect and one protect with
// the edition's password (each a Word password hash of 100000 rounds).
void BM_UnProtectThenProtect(benchmark::State& state) {
  auto doc = document::Application::instance().open(setup().form);
  for (auto _ : state) {
    doc->unprotect(core::settings().protection_password());
    doc->protect(2, true, core::settings().protection_password());
  }
  document::Application::instance().close(doc);
}

}  // namespace

BENCHMARK(BM_PlainCopyOfTheForm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentSaveAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnProtectThenProtect)->Unit(benchmark::kMillisecond);

#if defined(FD_EDITION_SPECIAL)
namespace {

// --- JJZZ: one funding row ---

void show_jjzz(const std::shared_ptr<document::Document>& doc) {
  call(u"ShowForm_JJZZ",
       {automation::Variant(std::int16_t(3124)), automation::Variant(document::control_object(doc, u"lblJJZZQK_3124"))});
}

ui::Button& fill_jjzz(ui::Form& form, int round) {
  auto& jjzz = static_cast<special::JJZZ&>(form);
  jjzz.txtJJZZ_PZDW.type_text(u"国家自然科学基金委员会" + text::number(round % 7));
  jjzz.txtJJZZ_JJMC.type_text(u"面上项目");
  return jjzz.btnAdd;
}

void BM_ShowFormJJZZToLoaded(benchmark::State& state) { measure_load(state, show_jjzz); }
void BM_ShowFormJJZZToLoadedWithoutPasswordCheck(benchmark::State& state) { measure_load(state, show_jjzz, true); }
void BM_JJZZOkThroughSave(benchmark::State& state) { measure_ok(state, show_jjzz, fill_jjzz, Until::saved); }
void BM_JJZZOkWholeHandler(benchmark::State& state) { measure_ok(state, show_jjzz, fill_jjzz, Until::handler_done); }

// --- ZYXL: one study row, a period and four boxes ---

void show_zyxl(const std::shared_ptr<document::Document>& doc) {
  call(u"ShowForm_ZYXL",
       {automation::Variant(std::int16_t(3019)), automation::Variant(document::control_object(doc, u"lblXL_3019"))});
}

ui::Button& fill_zyxl(ui::Form& form, int round) {
  auto& zyxl = static_cast<special::ZYXL&>(form);
  zyxl.Combo1.set_text(u"2001");
  zyxl.Combo3.set_text(u"2005");
  zyxl.txtZYXL_BYYX.type_text(u"北京大学" + text::number(round % 7));
  zyxl.txtZYXL_SXZY.type_text(u"理学学士");
  zyxl.txtZYXL_XW.type_text(u"物理学");
  zyxl.txtZYXL_DSMC.type_text(u"王明");
  return zyxl.btnAdd;
}

// Load of a filled row: the period parsed back into four lists, four bookmarks read.
void BM_ShowFormZYXLToLoaded(benchmark::State& state) {
  measure_load(state, show_zyxl, false, [](ui::Form& form) { fill_zyxl(form, 1).click(); });
}
void BM_ShowFormZYXLToLoadedWithoutPasswordCheck(benchmark::State& state) {
  measure_load(state, show_zyxl, true, [](ui::Form& form) { fill_zyxl(form, 1).click(); });
}
void BM_ZYXLOkUntilTheSave(benchmark::State& state) { measure_ok(state, show_zyxl, fill_zyxl, Until::written); }
void BM_ZYXLOkThroughSave(benchmark::State& state) { measure_ok(state, show_zyxl, fill_zyxl, Until::saved); }
void BM_ZYXLOkWholeHandler(benchmark::State& state) { measure_ok(state, show_zyxl, fill_zyxl, Until::handler_done); }

// --- SBXM: the project section, every tick box, the grade ---

void show_sbxm(const std::shared_ptr<document::Document>&) { call(u"ShowForm_SBXM"); }

ui::Button& fill_sbxm(ui::Form& form, int round) {
  auto& sbxm = static_cast<special::SBXM&>(form);
  sbxm.Text_4001.type_text(u"复杂网络上的传播动力学研究" + text::number(round % 7));
  sbxm.Text_4002.type_text(u"Spreading dynamics on complex networks");
  sbxm.Check_4003.set_value(ui::TickBox::ticked);
  for (ui::TickBox* box : {&sbxm.Check_4006, &sbxm.Check_4007, &sbxm.Check_4010, &sbxm.Check_4014})
    box->set_value(round % 2 ? ui::TickBox::ticked : ui::TickBox::unticked);
  sbxm.Check_4006.set_value(ui::TickBox::ticked);
  sbxm.Text_4015.type_text(u"合作导师课题经费二十万元\r\n设站单位配套十万元");
  sbxm.Combo1.select_text(u"二等");
  sbxm.Text1.type_text(text::number(round % 20));
  return sbxm.Command1;
}

// Load of a filled section: the grade list, SBXM_ZN and 27 bookmarks read,
// four Click handlers run.
void BM_ShowFormSBXMToLoaded(benchmark::State& state) {
  measure_load(state, show_sbxm, false, [](ui::Form& form) { fill_sbxm(form, 1).click(); });
}
void BM_ShowFormSBXMToLoadedWithoutPasswordCheck(benchmark::State& state) {
  measure_load(state, show_sbxm, true, [](ui::Form& form) { fill_sbxm(form, 1).click(); });
}
void BM_SBXMOkThroughSave(benchmark::State& state) { measure_ok(state, show_sbxm, fill_sbxm, Until::saved); }
void BM_SBXMOkWholeHandler(benchmark::State& state) { measure_ok(state, show_sbxm, fill_sbxm, Until::handler_done); }

// --- JBXX: the basic information, every list chosen, every picked box filled ---

void show_jbxx(const std::shared_ptr<document::Document>&) { call(u"ShowForm_JBXX"); }

// Every list chosen and every box filled, the picked ones as a picking
// leaves them; the twelve checks pass.
ui::Button& fill_jbxx(ui::Form& form, int round) {
  auto& jbxx = static_cast<special::JBXX&>(form);
  jbxx.txtName.type_text(u"张三");
  jbxx.cboSex.select_text(u"女");
  const std::pair<ui::ComboBox*, const char16_t*> chosen[] = {
      {&jbxx.Combo1, u"1981"}, {&jbxx.Combo2, u"11"}, {&jbxx.Combo3, u"02"}, {&jbxx.txtDP, u"九三学社"},
      {&jbxx.Combo4, u"2005"}, {&jbxx.Combo5, u"09"}, {&jbxx.Combo6, u"2007"}, {&jbxx.Combo7, u"09"},
      {&jbxx.Combo8, u"2008"}, {&jbxx.Combo9, u"03"}};
  for (auto [list, item] : chosen) list->select_text(item);
  jbxx.txtIDCard.type_text(u"110101198111020021");
  jbxx.txtZCJRCXMCH.type_text(u"研究员" + text::number(round % 7));
  jbxx.txtMZ.set_text(u"汉族");
  jbxx.txtMZ_ID.set_caption(u"1");
  jbxx.txtYJXK.type_text(u"数学");
  jbxx.txtLDZ.type_text(u"北京大学");
  jbxx.txtGZZ.type_text(u"某某集团有限公司");
  return jbxx.btnInfo;
}

// Targets: the load under 20 ms; OK through the save no more than the save
// itself plus 0.5 ms (BM_JBXXOkUntilTheSave: the dialog's own share).
void BM_ShowFormJBXXToLoaded(benchmark::State& state) {
  measure_load(state, show_jbxx, false, [](ui::Form& form) { fill_jbxx(form, 1).click(); });
}
void BM_ShowFormJBXXToLoadedWithoutPasswordCheck(benchmark::State& state) {
  measure_load(state, show_jbxx, true, [](ui::Form& form) { fill_jbxx(form, 1).click(); });
}
void BM_JBXXOkUntilTheSave(benchmark::State& state) { measure_ok(state, show_jbxx, fill_jbxx, Until::written); }
void BM_JBXXOkThroughSave(benchmark::State& state) { measure_ok(state, show_jbxx, fill_jbxx, Until::saved); }
void BM_JBXXOkWholeHandler(benchmark::State& state) { measure_ok(state, show_jbxx, fill_jbxx, Until::handler_done); }

}  // namespace

BENCHMARK(BM_ShowFormJJZZToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);
// A fixed count: each round also spends two password hashes outside the
// measured time, which the automatic count would multiply.
BENCHMARK(BM_ShowFormJJZZToLoadedWithoutPasswordCheck)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JJZZOkThroughSave)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JJZZOkWholeHandler)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormZYXLToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormZYXLToLoadedWithoutPasswordCheck)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZYXLOkUntilTheSave)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZYXLOkThroughSave)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZYXLOkWholeHandler)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormSBXMToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormSBXMToLoadedWithoutPasswordCheck)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SBXMOkThroughSave)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SBXMOkWholeHandler)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormJBXXToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormJBXXToLoadedWithoutPasswordCheck)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JBXXOkUntilTheSave)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JBXXOkThroughSave)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JBXXOkWholeHandler)->UseManualTime()->Unit(benchmark::kMillisecond);

#else
namespace {

// --- XWQK: the degree section, a label and eleven bookmarks ---

void show_xwqk(const std::shared_ptr<document::Document>&) { call(u"ShowForm_XWQK"); }

ui::Button& fill_xwqk(ui::Form& form, int round) {
  auto& xwqk = static_cast<general::XWQK&>(form);
  xwqk.txtXS_NY.type_text(u"1998-0" + text::number(1 + round % 9));
  for (ui::TextBox* box : {&xwqk.txtXS_DW, &xwqk.txtSS_DW, &xwqk.txtBS_DW}) box->type_text(u"某大学");
  for (ui::TextBox* box : {&xwqk.txtXS_ZY, &xwqk.txtSS_ZY, &xwqk.txtBS_ZY}) box->type_text(u"凝聚态物理");
  for (ui::TextBox* box : {&xwqk.txtXS_DS, &xwqk.txtSS_DS, &xwqk.txtBS_DS}) box->type_text(u"王五");
  xwqk.txtSS_NY.type_text(u"2001-07");
  xwqk.txtBS_NY.type_text(u"2005-07");
  return xwqk.btnInfo;
}

void BM_ShowFormXWQKToLoaded(benchmark::State& state) {
  measure_load(state, show_xwqk, false, [](ui::Form& form) { fill_xwqk(form, 1).click(); });
}
void BM_ShowFormXWQKToLoadedWithoutPasswordCheck(benchmark::State& state) {
  measure_load(state, show_xwqk, true, [](ui::Form& form) { fill_xwqk(form, 1).click(); });
}
void BM_XWQKOkThroughSave(benchmark::State& state) { measure_ok(state, show_xwqk, fill_xwqk, Until::saved); }
void BM_XWQKOkWholeHandler(benchmark::State& state) { measure_ok(state, show_xwqk, fill_xwqk, Until::handler_done); }

}  // namespace

BENCHMARK(BM_ShowFormXWQKToLoaded)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFormXWQKToLoadedWithoutPasswordCheck)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XWQKOkThroughSave)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XWQKOkWholeHandler)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

BENCHMARK_MAIN();
