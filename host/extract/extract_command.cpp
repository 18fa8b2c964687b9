// formdesk extract [--format csv|jsonl] [-j N] FILE|FOLDER...
//
// Reads filled forms and final copies and writes one row per file to
// standard output (row_formats.h), in the order given, a folder's .docx
// files (with its subfolders') sorted by name. Files are read on N threads
// (default: one per core); a terminal sees the progress on standard error.
// No file is changed, locked or written.
// Exit code 0 when every file was a form, 1 when some were not (their rows
// say why) or the completion codes or the output failed, 2 on a usage error.

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/commands.h"
#include "host/extract/application_reader.h"
#include "host/extract/row_formats.h"
#include "host/script/installation.h"
#include "platform/automation/error.h"
#include "platform/automation/registry.h"

namespace host {

namespace {

namespace fs = std::filesystem;
using extract::Format;

const char* extract_usage =
    "usage: formdesk extract [--format csv|jsonl] [-j N] FILE|FOLDER...\n"
    "  one row per form or final copy: CSV (default) or JSON Lines\n";

struct Options {
  Format format = Format::csv;
  unsigned jobs = 0;  // 0: one per core
  std::vector<fs::path> inputs;
};

struct UsageError {
  std::string message;
};

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--format" || a == "-j") {
      if (i + 1 >= argc) throw UsageError{a + " 后缺少值"};
      const std::string v = argv[++i];
      if (a == "--format") {
        if (v == "csv") o.format = Format::csv;
        else if (v == "jsonl") o.format = Format::json_lines;
        else throw UsageError{"未知的格式 " + v + "（应为 csv 或 jsonl）"};
      } else {
        char* end = nullptr;
        const long n = std::strtol(v.c_str(), &end, 10);
        if (v.empty() || *end || n < 1 || n > 256) throw UsageError{"-j 应为 1 到 256 之间的整数：" + v};
        o.jobs = static_cast<unsigned>(n);
      }
    } else if (a == "--") {
      for (++i; i < argc; ++i) o.inputs.emplace_back(argv[i]);
    } else if (a.size() > 1 && a[0] == '-') {
      throw UsageError{"未知的选项 " + a};
    } else {
      o.inputs.emplace_back(a);
    }
  }
  if (o.inputs.empty()) throw UsageError{"没有给出文件或文件夹"};
  return o;
}

bool is_docx_name(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".docx" && p.filename().string().rfind(".~lock.", 0) != 0;
}

// The files to read: each FILE as given, each FOLDER's .docx files sorted.
// A folder that cannot be listed is a row of its own with the reason.
std::vector<fs::path> files_of(const std::vector<fs::path>& inputs) {
  std::vector<fs::path> files;
  for (const fs::path& input : inputs) {
    std::error_code ec;
    if (!fs::is_directory(input, ec)) {
      files.push_back(input);
      continue;
    }
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(input, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_regular_file(ec) && is_docx_name(it->path())) found.push_back(it->path());
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

// Set_SBM of each edition's Tavrin, on this (the apartment's) thread.
extract::CompletionCodes completion_codes() {
  const std::string not_registered = register_editions_if_needed(Installation::of_this_program());
  if (!not_registered.empty()) std::fprintf(stderr, "formdesk extract: %s\n", not_registered.c_str());
  extract::CompletionCodes codes;
  for (const extract::EditionTable& t : extract::edition_tables()) {
    auto tavrin = automation::create_object(t.progid);
    codes[t.edition] = tavrin->call(u"Set_SBM").to_text();
  }
  return codes;
}

// Reads `files` on `jobs` threads and hands each row's line to `write` in
// file order. At most a window of rows waits to be written, whatever the
// number of files.
template <class Write>
void read_in_order(const std::vector<fs::path>& files, unsigned jobs, const extract::CompletionCodes& codes,
                   Format format, Write write) {
  struct Done {
    std::string line;
    bool error;
  };
  const std::size_t window = std::size_t(jobs) * 16;
  std::mutex mutex;
  std::condition_variable row_ready, room;
  std::map<std::size_t, Done> ready;
  std::size_t next_to_read = 0, next_to_write = 0;

  auto work = [&] {
    for (;;) {
      std::size_t i;
      {
        std::unique_lock lock(mutex);
        room.wait(lock, [&] { return next_to_read >= files.size() || next_to_read < next_to_write + window; });
        if (next_to_read >= files.size()) return;
        i = next_to_read++;
      }
      const extract::ApplicationRow row = extract::read_application(files[i], codes);
      Done done{extract::row_line(format, row), !row.error.empty()};
      std::lock_guard lock(mutex);
      ready.emplace(i, std::move(done));
      row_ready.notify_one();
    }
  };
  std::vector<std::thread> workers;
  for (unsigned n = 0; n < jobs; ++n) workers.emplace_back(work);
  while (next_to_write < files.size()) {
    Done done;
    {
      std::unique_lock lock(mutex);
      row_ready.wait(lock, [&] { return ready.count(next_to_write) != 0; });
      done = std::move(ready.at(next_to_write));
      ready.erase(next_to_write);
    }
    write(done.line, done.error);
    {
      std::lock_guard lock(mutex);
      ++next_to_write;
    }
    room.notify_all();
  }
  for (std::thread& t : workers) t.join();
}

}  // namespace

int run_extract(int argc, char** argv) {
  Options options;
  try {
    options = parse(argc, argv);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "formdesk extract: %s\n%s", e.message.c_str(), extract_usage);
    return 2;
  }
  const unsigned jobs = options.jobs ? options.jobs : std::max(1u, std::thread::hardware_concurrency());

  automation::enter_apartment();
  extract::CompletionCodes codes;
  try {
    codes = completion_codes();
  } catch (const automation::AutomationError& e) {
    std::fprintf(stderr, "formdesk extract: 无法取得完成校验码：%s\n", e.what());
    return 1;
  }

  const std::vector<fs::path> files = files_of(options.inputs);
  const bool progress = ::isatty(STDERR_FILENO);
  std::fputs(extract::header_line(options.format).c_str(), stdout);
  std::size_t written = 0, not_forms = 0;
  read_in_order(files, jobs, codes, options.format, [&](const std::string& line, bool error) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    ++written;
    if (error) ++not_forms;
    if (progress && (written % 50 == 0 || written == files.size()))
      std::fprintf(stderr, "\r已读取 %zu/%zu 份", written, files.size());
  });
  if (progress && !files.empty()) std::fputs("\n", stderr);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "formdesk extract: 无法写出结果：%s\n", std::strerror(errno));
    return 1;
  }
  if (not_forms) std::fprintf(stderr, "formdesk extract: %zu 个文件不能作为申请书读取（见 error 列）\n", not_forms);
  return not_forms ? 1 : 0;
}

}  // namespace host
