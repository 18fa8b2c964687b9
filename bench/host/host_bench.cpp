// How long the window takes to show a form: opening the .docx, rendering it
// and laying it out in the view; rendering it again after a change;
// undoing and redoing a dialog's commit; the 完成情况 overview after a
// change. Beside them, the pages:
// LibreOffice's conversion that printing and the print preview wait for, and
// the preview's first page drawn after it.
// Uses the special-edition template when it has been built, else a fixture
// of about the same size.
//
//   QT_QPA_PLATFORM=offscreen build/bin/host_bench

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QProcess>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTextBrowser>

#include "host/app/document_renderer.h"
#include "core/settings.h"
#include "host/app/form_window.h"
#include "host/app/pdf_conversion.h"
#include "host/app/overview_panel.h"
#include "host/app/undo_history.h"
#include "host/script/form_overview.h"
#include "platform/automation/object.h"
#include "platform/document/document.h"
#include "check/edition_check_tables.h"
#include "tests/check/check_fill.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/host/scratch_user_folders.h"

namespace {

namespace fs = std::filesystem;

fs::path form_file() {
  const fs::path built = fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx";
  if (fs::exists(built)) return built;
  // About the template's size: forty tables of labelled rows.
  static const fs::path made = fs::temp_directory_path() / "host_bench_form.docx";
  fixtures::DocxBuilder b;
  for (int t = 0; t < 40; ++t) {
    b.paragraph({fixtures::run("第 " + std::to_string(t + 1) + " 部分", "<w:b/><w:sz w:val=\"28\"/>")},
                "<w:jc w:val=\"center\"/>");
    std::vector<std::vector<fixtures::Cell>> rows;
    for (int r = 0; r < 6; ++r) {
      const std::string n = std::to_string(3000 + t * 10 + r);
      rows.push_back({fixtures::cell("项目 " + n), fixtures::cell({fixtures::label("lbl_" + n, "[录入修改]")}),
                      fixtures::cell({fixtures::bookmark("S_" + n, "内容")}),
                      fixtures::cell({fixtures::checkbox("CheckBox" + n, r % 2 == 0)})});
    }
    b.table(rows);
  }
  b.write(made);
  return made;
}

// Renders and lays the result out in the view, as the window shows it.
void show(QTextBrowser& view, host::RenderedDocument& rendered, const pugi::xml_document& xml) {
  host::RenderedDocument next = host::render_document(xml);
  view.setDocument(next.text.get());
  benchmark::DoNotOptimize(next.text->documentLayout()->documentSize());
  rendered = std::move(next);
}

void BM_OpenAndFirstRender(benchmark::State& state) {
  const fs::path file = form_file();
  QTextBrowser view;
  view.resize(980, 1100);
  for (auto _ : state) {
    auto doc = document::Document::open(file);
    host::RenderedDocument rendered;
    show(view, rendered, doc->main_xml());
    view.setDocument(nullptr);
  }
}
BENCHMARK(BM_OpenAndFirstRender)->Unit(benchmark::kMillisecond);

// What the program does from its start to the first picture of the form:
// the window, the document opened as the active one, its bindings and style
// sheet read, rendered and laid out.
void BM_WindowOpensForm(benchmark::State& state) {
  automation::enter_apartment();
  const fs::path file = form_file();
  const QString path = QString::fromStdString(file.string());
  for (auto _ : state) {
    host::FormWindow window;
    window.resize(980, 1100);
    window.open_form(path);
    benchmark::DoNotOptimize(window.rendered().text->documentLayout()->documentSize());
  }
}
BENCHMARK(BM_WindowOpensForm)->Unit(benchmark::kMillisecond);

// The whole program, as a user starts it: process start, Qt, registration
// check, the form opened, drawn and its picture saved, and exit.
void BM_ProgramStartToFirstPicture(benchmark::State& state) {
  const QString program = QString::fromUtf8(FD_BUILD_DIR) + QStringLiteral("/bin/formdesk");
  const QString picture = QString::fromStdString((fs::temp_directory_path() / "host_bench.png").string());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // A registry of its own: the first run registers the editions there.
  const fs::path data = fs::temp_directory_path() / "host_bench_data";
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(data.string()));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((data / "config").string()));
  for (auto _ : state) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, {QStringLiteral("--screenshot"), picture, QString::fromStdString(form_file().string())});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
      state.SkipWithError("formdesk did not finish");
      break;
    }
  }
}
BENCHMARK(BM_ProgramStartToFirstPicture)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_RenderAgainAfterChange(benchmark::State& state) {
  // A dialog's usual change: a label's caption (allowed while the form is
  // protected, like everything inside a content control).
  auto doc = document::Document::open(form_file());
  std::vector<text::Text> labels;
  for (const auto& name : doc->control_names())
    if (doc->control_kind(name) == document::ControlKind::label) labels.push_back(name);
  QTextBrowser view;
  view.resize(980, 1100);
  host::RenderedDocument rendered;
  show(view, rendered, doc->main_xml());
  int i = 0;
  for (auto _ : state) {
    if (!labels.empty()) doc->set_control_caption(labels[i++ % labels.size()], u"2001-09 至 2004-07");
    show(view, rendered, doc->main_xml());
  }
  view.setDocument(nullptr);
}
BENCHMARK(BM_RenderAgainAfterChange)->Unit(benchmark::kMillisecond);

// The preview's first page: the PDF opened, page 1 drawn at the preview's width.
void draw_first_page(const QString& pdf) {
  QPdfDocument pages;
  pages.load(pdf);
  const QSizeF size = pages.pagePointSize(0);
  benchmark::DoNotOptimize(pages.render(0, QSize(820, static_cast<int>(820 * size.height() / size.width()))));
}

// The pages from the saved form: LibreOffice's conversion alone (what
// printing waits for), and the print preview's first page on the screen
// (the conversion, then the PDF opened and page 1 drawn), side by side.
void BM_Pages(benchmark::State& state, bool draw) {
  const QString form = QString::fromStdString(form_file().string());
  for (auto _ : state) {
    QTemporaryDir work;
    const host::PdfResult r = host::convert_to_pdf(form, work.path());
    if (r.pdf.isEmpty()) {
      state.SkipWithError(r.error.toStdString().c_str());
      break;
    }
    if (draw) draw_first_page(r.pdf);
  }
}
BENCHMARK_CAPTURE(BM_Pages, print_conversion, false)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(BM_Pages, preview_first_page, true)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Only the preview's own part, once the PDF is there: opening it and
// drawing page 1.
void BM_PreviewFirstPageOfMadePdf(benchmark::State& state) {
  QTemporaryDir work;
  const host::PdfResult r = host::convert_to_pdf(QString::fromStdString(form_file().string()), work.path());
  if (r.pdf.isEmpty()) {
    state.SkipWithError(r.error.toStdString().c_str());
    return;
  }
  for (auto _ : state) draw_first_page(r.pdf);
}
BENCHMARK(BM_PreviewFirstPageOfMadePdf)->Unit(benchmark::kMillisecond);
// Undo and redo of a dialog's commit on the special form, as the funding
// row's dialog makes it: unprotect, the row's label and three bookmarks,
// save, protect. Measured: putting the parts back (the document's parts
// parsed and indexed again); the redraw that follows is
// BM_RenderAgainAfterChange.
struct CommittedForm {
  fs::path folder = fs::temp_directory_path() / "host_bench_undo";
  std::shared_ptr<document::Document> doc;
  host::UndoHistory history;

  CommittedForm() {
    fs::create_directories(folder);
    fs::copy_file(fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx", folder / "Kelvane.docx",
                  fs::copy_options::overwrite_existing);
    doc = document::Document::open(folder / "Kelvane.docx");
    history.reset(*doc);
    const text::Text password = core::Settings::load(FD_SPECIAL_SETTINGS).protection_password();
    doc->unprotect(password);
    doc->set_control_caption(u"lblJJZZQK_3124", u"2003-09");
    doc->set_bookmark_text(u"S_3125", u"Zelkar博士后科学基金会");
    doc->set_bookmark_text(u"S_3126", u"面上资助");
    doc->set_bookmark_text(u"S_3127", u"一等");
    doc->save();
    doc->protect(document::allow_only_form_fields, true, password);
    doc->save();
    history.record(*doc);
  }
  ~CommittedForm() { fs::remove_all(folder); }
};

void BM_UndoDialogCommit(benchmark::State& state) {
  CommittedForm form;
  for (auto _ : state) {
    form.history.undo(*form.doc);
    state.PauseTiming();
    form.history.redo(*form.doc);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UndoDialogCommit)->Unit(benchmark::kMillisecond);

void BM_RedoDialogCommit(benchmark::State& state) {
  CommittedForm form;
  for (auto _ : state) {
    state.PauseTiming();
    form.history.undo(*form.doc);
    state.ResumeTiming();
    form.history.redo(*form.doc);
  }
}
BENCHMARK(BM_RedoDialogCommit)->Unit(benchmark::kMillisecond);

// The 完成情况 overview after a change, on each edition's built template
// with every area filled: the areas found (what a script's overview step
// logs), and the panel brought up to date as the window does after every
// change. Goal: under 5 ms.
std::shared_ptr<document::Document> filled_template(const char* library, const char16_t* stamp) {
  auto doc = document::Document::open(fs::path(FD_BUILD_DIR) / "forms" / (std::string(library) + ".docx"));
  const auto table = check::check_table_of_edition(stamp);
  for (const check::Check& c : *table) check_test::fill(*doc, c);
  return doc;
}

void BM_OverviewFound(benchmark::State& state, const char* library, const char16_t* stamp) {
  const auto doc = filled_template(library, stamp);
  for (auto _ : state) benchmark::DoNotOptimize(host::form_overview(*doc));
  if (check::failing_areas(*host::form_overview(*doc)) != 0) state.SkipWithError("the filled form is not complete");
}
BENCHMARK_CAPTURE(BM_OverviewFound, special, "Kelvane", u"special")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverviewFound, general, "Tavrin", u"general")->Unit(benchmark::kMicrosecond);

void BM_OverviewPanelUpdate(benchmark::State& state, const char* library, const char16_t* stamp) {
  const auto doc = filled_template(library, stamp);
  host::OverviewPanel panel;
  int i = 0;
  for (auto _ : state) {
    // A change between two updates, as the applicant makes them.
    doc->set_control_caption(u"lblName", i++ % 2 ? u"张三" : u"[录入修改]");
    panel.show_form(doc.get());
  }
  if (panel.list()->count() == 0) state.SkipWithError("no areas shown");
}
BENCHMARK_CAPTURE(BM_OverviewPanelUpdate, special, "Kelvane", u"special")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OverviewPanelUpdate, general, "Tavrin", u"general")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  host_test::ScratchUserFolders folders;
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
