// How long the applicant waits for the final copy: from "确定" in WJBF on a
// fully filled form to the finished copy (the form marked, protected, saved,
// closed and copied; the copy opened, converted, protected for comments
// only, saved and closed), without its PDF and printing; and beside it the
// PDF LibreOffice makes of the copy, which the applicant waits for too: by
// the warm office, and by a fresh LibreOffice for comparison.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "core/edition.h"
#include "core/settings.h"
#include "core/sys_conndb.h"
#include "core/form_object.h"
#include "finalcopy/wjbf.h"
#include "platform/document/application.h"
#include "platform/office/child_process.h"
#include "platform/office/file_url.h"
#include "platform/office/libreoffice_printing.h"
#include "platform/ui/toolkit.h"
#include "tests/fixtures/docx_edit.h"
#include "tests/fixtures/filled_form.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Presses 确定 the moment WJBF is shown, measuring the click; answers No
// to the print question.
class BenchToolkit : public ui::Toolkit {
 public:
  double seconds = 0;
  void run_modal(ui::Form& form) override {
    const Clock::time_point start = Clock::now();
    static_cast<finalcopy::WJBF&>(form).Command1.click();
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (form.loaded()) form.close_box();
  }
  void show_modeless(ui::Form& form) override {}
  ui::Answer message_box(const ui::Message& m) override { return m.buttons == ui::Buttons::ok ? ui::Answer::ok : ui::Answer::no; }
  std::optional<text::Text> browse_folder(const ui::Form*, text::TextView, text::TextView) override { return std::nullopt; }
};

// Printing that does nothing: the final copy without its PDF and print.
class NoPrinting : public document::PrintService {
 public:
  void save_as_pdf(const fs::path&, const fs::path&) override {}
  void ready_to_print(const fs::path&) override {}
  void print(const fs::path&) override {}
};

std::size_t main_part_size(const fs::path& docx) { return fixtures::read_part(docx, "word/document.xml").size(); }

// `paragraphs` paragraphs of 60 varied Chinese characters (they compress as
// prose does, not as one line repeated).
text::Text long_text(std::size_t paragraphs) {
  text::Text out;
  std::uint32_t seed = 4711;
  for (std::size_t p = 0; p < paragraphs; ++p) {
    if (p) out += u'\r';
    for (int c = 0; c < 60; ++c) {
      seed = seed * 1103515245u + 12345u;
      out += static_cast<char16_t>(0x4E00 + (seed >> 16) % 3000);
    }
  }
  return out;
}

// The edition's settings and its template with every area filled in, and
// the same form with its first free-text area grown until the main part is
// `scale` times as large.
struct Setup {
  fixtures::ScratchDir scratch;
  const fs::path& folder = scratch.path();
  const std::string library = text::to_utf8(core::edition().library_name);
  fs::path filled = folder / "filled.docx";
  fs::path filled_100 = folder / "filled-100.docx";
  Setup() {
    automation::enter_apartment();
    fs::copy_file(FD_EDITION_SETTINGS, folder / (library + ".ini"));
    core::set_library_folder_for_tests(folder);
    fs::copy_file(FD_EDITION_TEMPLATE, filled);
    const text::Text password = core::settings().protection_password();
    fixtures::fill_form(*document::Document::open(filled), password);
    grow(filled, filled_100, 100, password);
  }
  void grow(const fs::path& from, const fs::path& to, std::size_t scale, text::TextView password) {
    const std::size_t wanted = main_part_size(from) * scale;
    std::size_t paragraphs = 100;
    for (int attempt = 0; attempt < 3; ++attempt) {
      fs::copy_file(from, to, fs::copy_options::overwrite_existing);
      auto doc = document::Document::open(to);
      text::Text area;
      for (const text::Text& name : doc->control_names())
        if (name.starts_with(u"area_")) {
          area = name.substr(5);
          break;
        }
      doc->unprotect(password);
      doc->set_bookmark_text(area, long_text(paragraphs));
      doc->protect(document::allow_only_form_fields, true, password);
      doc->save();
      doc->close();
      const std::size_t got = main_part_size(to);
      if (got * 10 > wanted * 9 && got * 10 < wanted * 11) return;
      paragraphs = paragraphs * (wanted - main_part_size(from)) / (got - main_part_size(from));
    }
  }
};

Setup& setup() {
  static Setup s;
  return s;
}

// Each round starts from a fresh copy of the filled form, outside the
// measured time.
void BM_FinalCopyFromOkToTheFinishedCopy(benchmark::State& state) {
  NoPrinting printing;
  document::Application::instance().set_print_service(&printing);
  BenchToolkit kit;
  ui::ScopedToolkit use(kit);
  const fs::path form = setup().folder / "form.docx";
  const fs::path& filled = state.range(0) == 100 ? setup().filled_100 : setup().filled;
  state.counters["main_part_kB"] = static_cast<double>(main_part_size(filled)) / 1000;
  for (auto _ : state) {
    fs::copy_file(filled, form, fs::copy_options::overwrite_existing);
    document::Application::instance().open(form);
    text::Text fp = text::from_utf8(form.string()), fn = u"form.docx", name = u"张三", id = u"2024001";
    automation::make_object<core::Sys_ConnDb>()->Set_Wfile(fp, fn, name, id);
    automation::make_object<core::FormObject>()->ShowForm_WJBF();
    state.SetIterationTime(kit.seconds);
    if (!document::Application::instance().documents().empty()) {
      state.SkipWithError("the copy was not finished");
      break;
    }
  }
  document::Application::instance().set_print_service(nullptr);
}

// The copy's PDF, as the final copy makes it with the warm office (started
// once before the first round, as the window starts it), and the one-shot
// conversion that stands in when no warm office can run.
void BM_FinalCopyPdf(benchmark::State& state) {
  office::LibreOfficePrinting printing("/bin/false");
  const fs::path copy = setup().folder / "form(张三-2024001).docx";
  fs::copy_file(setup().filled, copy, fs::copy_options::overwrite_existing);
  const fs::path pdf = setup().folder / "form(张三-2024001).pdf";
  try {
    printing.save_as_pdf(copy, pdf);  // the office gets ready
  } catch (const automation::AutomationError& e) {
    state.SkipWithError(e.what());
    return;
  }
  for (auto _ : state) {
    try {
      printing.save_as_pdf(copy, pdf);
    } catch (const automation::AutomationError& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
}

void BM_FinalCopyPdfOneShot(benchmark::State& state) {
  const fs::path copy = setup().folder / "form(张三-2024001).docx";
  fs::copy_file(setup().filled, copy, fs::copy_options::overwrite_existing);
  const fs::path out = setup().folder / "one-shot";
  for (auto _ : state) {
    const office::Finished run = office::run_and_wait(
        office::find_program("soffice"),
        {"-env:UserInstallation=" + office::file_url(setup().folder / "profile"), "--headless", "--convert-to",
         "pdf", "--outdir", out.string(), copy.string()},
        std::chrono::seconds(120));
    if (run.exit_code != 0) {
      state.SkipWithError("soffice failed");
      break;
    }
  }
}

}  // namespace

BENCHMARK(BM_FinalCopyFromOkToTheFinishedCopy)->Arg(1)->Arg(100)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
// Goal for the warm office: under 250 ms (the median).
BENCHMARK(BM_FinalCopyPdf)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinalCopyPdfOneShot)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
