// The special form held by a headless Writer: its main part read again
// without a change between (what the host's renderer asks for after every
// step), beside reading it after a bookmark write (a full export by Writer
// each time, what every read cost before the document kept it).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <pugixml.hpp>

#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "writer/writer_document.h"
#include "writer/writer_process.h"

namespace {

namespace fs = std::filesystem;

struct Held {
  fixtures::ScratchDir folder;
  std::unique_ptr<writer::WriterProcess> writer = writer::WriterProcess::start();
  std::shared_ptr<document::Document> doc;
  text::Text bookmark;
  Held() {
    const fs::path form = folder.path() / "Kelvane.docx";
    fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
    doc = writer::open_in_writer(*writer, form);
    doc->unprotect(text::from_utf8(fixtures::sample_setting(FD_SPECIAL_SETTINGS, "protection_password")));
    for (const text::Text& name : doc->bookmark_names())
      if (!name.starts_with(u"WP_") && doc->bookmark_text(name).empty()) bookmark = name;
  }
};

Held& held() {
  static Held h;
  return h;
}

void BM_MainXmlUnchanged(benchmark::State& state) {
  document::Document& doc = *held().doc;
  doc.main_xml();
  for (auto _ : state) benchmark::DoNotOptimize(doc.main_xml().first_child());
}
BENCHMARK(BM_MainXmlUnchanged)->Unit(benchmark::kMicrosecond);

void BM_MainXmlAfterABookmarkWrite(benchmark::State& state) {
  document::Document& doc = *held().doc;
  int round = 0;
  for (auto _ : state) {
    doc.set_bookmark_text(held().bookmark, text::number(++round));
    benchmark::DoNotOptimize(doc.main_xml().first_child());
  }
}
BENCHMARK(BM_MainXmlAfterABookmarkWrite)->Unit(benchmark::kMillisecond);

// The write alone, to tell the export from it.
void BM_BookmarkWrite(benchmark::State& state) {
  document::Document& doc = *held().doc;
  int round = 0;
  for (auto _ : state) doc.set_bookmark_text(held().bookmark, text::number(++round));
}
BENCHMARK(BM_BookmarkWrite)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
