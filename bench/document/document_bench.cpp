// Speed of the document model against a plain file copy of the same file:
// open a form-sized document, write 49 bookmarks (the final copy's
// conversion), save; the same with a 20 MB picture inside; and a burst of
// 1,000 bookmark writes in a document with 10,000 bookmarks; and the
// unprotect/protect pair every dialog makes.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/document/document.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace {

using fixtures::bookmark;
using fixtures::cell;
using fixtures::label;
using fixtures::run;

// A form: paragraphs with a few hundred bookmarks, labels and tables.
fixtures::DocxBuilder form(int bookmarks, std::size_t picture_bytes = 0) {
  fixtures::DocxBuilder b;
  for (int i = 0; i < bookmarks; ++i) {
    const std::string n = std::to_string(3000 + i);
    if (i % 10 == 9) {
      b.table({{cell("项目"), cell({bookmark("S_" + n, "表格内容")})}});
    } else {
      b.paragraph({run("第 " + n + " 项：", "<w:b/>"), bookmark("S_" + n, "原有内容 " + n),
                   run("。"), label("lbl_" + n, "[录入修改]")});
    }
  }
  if (picture_bytes) b.image(picture_bytes);
  return b;
}

std::u16string name_of(int i) { return text::from_utf8("S_" + std::to_string(3000 + i)); }

struct Files {
  fixtures::ScratchDir dir;
  std::filesystem::path form, picture, big;
  Files() : form(dir / "form.docx"), picture(dir / "picture.docx"), big(dir / "big.docx") {
    form_builder(300).write(form);
    form_builder(300, 20u << 20).write(picture);
    form_builder(10000).write(big);
  }
  static fixtures::DocxBuilder form_builder(int n, std::size_t pic = 0) { return ::form(n, pic); }
};

Files& files() {
  static Files f;
  return f;
}

void write_49(document::Document& doc, int round) {
  const std::u16string value = u"转换后的内容 " + text::number(round);
  for (int i = 0; i < 49; ++i) doc.set_bookmark_text(name_of(i * 6), value);
}

void BM_OpenWrite49Save(benchmark::State& state, const std::filesystem::path& file) {
  int round = 0;
  for (auto _ : state) {
    auto doc = document::Document::open(file);
    write_49(*doc, ++round);
    doc->save();
  }
}

// Only the save, of a document with 49 changed bookmarks.
void BM_Save(benchmark::State& state, const std::filesystem::path& file) {
  auto doc = document::Document::open(file);
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    write_49(*doc, ++round);
    state.ResumeTiming();
    doc->save();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}

void BM_Copy(benchmark::State& state, const std::filesystem::path& file, bool flush) {
  const auto target = file.parent_path() / ("copy-" + file.filename().string());
  for (auto _ : state) {
    std::filesystem::copy_file(file, target, std::filesystem::copy_options::overwrite_existing);
    if (flush) {
      const int fd = ::open(target.c_str(), O_RDONLY);
      ::fsync(fd);
      ::close(fd);
    }
  }
}

void BM_Burst1000On10000(benchmark::State& state) {
  auto doc = document::Document::open(files().big);
  std::vector<std::u16string> names;
  for (int i = 0; i < 1000; ++i) names.push_back(name_of(i * 10 + 3));
  int round = 0;
  for (auto _ : state) {
    const std::u16string value = u"写入 " + text::number(++round);
    for (const auto& n : names) doc->set_bookmark_text(n, value);
  }
}

// What every dialog does around its work: unprotect, then protect again
// with the form's password.
void BM_UnprotectProtect(benchmark::State& state) {
  auto doc = document::Document::open(files().form);
  doc->protect(document::allow_only_form_fields, true, u"abcdef");
  for (auto _ : state) {
    doc->unprotect(u"abcdef");
    doc->protect(document::allow_only_form_fields, true, u"abcdef");
  }
}

}  // namespace

BENCHMARK_CAPTURE(BM_OpenWrite49Save, form, files().form)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, form, files().form)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, form, files().form, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, form_fsync, files().form, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, picture_20MB, files().picture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, picture_20MB, files().picture, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Copy, picture_20MB_fsync, files().picture, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Burst1000On10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnprotectProtect)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
