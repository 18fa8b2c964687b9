// formdesk extract over many copies: one copy read on one core (copies per
// second per core; the goal is 500 and more), and the formdesk program over
// 1,000 and 10,000 generated copies on every core, with its peak memory
// (flat in the number of files: rows are written as they come, at most a
// small window of them waits).
//
// The copies are filled forms of both editions, half each (every label,
// bookmark and check box filled as tests/fixtures/filled_form.h does),
// generated once into a scratch folder; the page cache holds them, so what
// is measured is the reading, not the disk.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <fcntl.h>
#include <thread>

#include "host/extract/application_reader.h"
#include "platform/document/document.h"
#include "tests/fixtures/filled_form.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Copies {
  fixtures::ScratchDir folder;
  fs::path special, general;

  Copies() {
    special = folder / "special.docx";
    general = folder / "general.docx";
    fill(FD_FORMS_DIR "/Kelvane.docx", special, FD_SPECIAL_SETTINGS);
    fill(FD_FORMS_DIR "/Tavrin.docx", general, FD_GENERAL_SETTINGS);
  }
  static void fill(const fs::path& form_template, const fs::path& target, const std::string& settings) {
    fs::copy_file(form_template, target);
    auto doc = document::Document::open(target);
    fixtures::fill_form(*doc, text::from_utf8(fixtures::sample_setting(settings, "protection_password")));
  }
  // A folder of `n` copies, half of each edition (made once per size).
  fs::path many(std::size_t n) {
    const fs::path dir = folder / ("copies-" + std::to_string(n));
    if (fs::exists(dir)) return dir;
    fs::create_directories(dir);
    for (std::size_t i = 0; i < n; ++i)
      fs::copy_file(i % 2 ? general : special, dir / ("copy-" + std::to_string(i) + ".docx"));
    return dir;
  }
};

Copies& copies() {
  static Copies c;
  return c;
}

void BM_ReadOneCopy(benchmark::State& state) {
  const fs::path file = state.range(0) ? copies().general : copies().special;
  const host::extract::CompletionCodes codes{
      {"special", text::from_utf8(fixtures::sample_setting(FD_SPECIAL_SETTINGS, "completion_code"))},
      {"general", text::from_utf8(fixtures::sample_setting(FD_GENERAL_SETTINGS, "completion_code"))}};
  for (auto _ : state) {
    auto row = host::extract::read_application(file, codes);
    if (!row.error.empty()) state.SkipWithError(row.error.c_str());
    benchmark::DoNotOptimize(row);
  }
  state.counters["copies_per_s_per_core"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadOneCopy)->Arg(0)->Arg(1)->ArgName("general")->Unit(benchmark::kMillisecond);

// formdesk extract -j <cores> over a folder of `n` copies, output to
// /dev/null; its wall time and peak resident memory.
void BM_ExtractProgram(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const fs::path dir = copies().many(n);
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const std::string jobs = std::to_string(cores), data = "XDG_DATA_HOME=" + (copies().folder / "data").string();
  long peak_kb = 0;
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{"env", data, FD_FORMDESK, "extract", "-j", jobs, dir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "env", &actions, nullptr, argv.data(), environ) != 0) state.SkipWithError("spawn");
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("formdesk extract failed");
    peak_kb = std::max(peak_kb, usage.ru_maxrss);
  }
  state.counters["copies_per_s"] = benchmark::Counter(double(n * state.iterations()), benchmark::Counter::kIsRate);
  state.counters["copies_per_s_per_core"] =
      benchmark::Counter(double(n * state.iterations()) / cores, benchmark::Counter::kIsRate);
  state.counters["cores"] = cores;
  state.counters["peak_rss_MB"] = double(peak_kb) / 1024.0;
}
BENCHMARK(BM_ExtractProgram)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
