#pragma once
// The real formdesk program run as a user would: a private folder with its
// own registry (XDG_DATA_HOME), a small form, and the program's exit code,
// stdout and stderr. A run may be given resource limits (ulimit -f, -v), or
// be started and finished later to run several at once.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

extern char** environ;

namespace calltest {

namespace fs = std::filesystem;
using nlohmann::json;

struct Outcome {
  int exit_code = -1;  // -1 when it died of a signal
  int signal = 0;
  std::string out, err;
  json result() const { return json::parse(out); }
};

struct Limits {
  std::optional<rlim_t> file_size;      // bytes, as ulimit -f
  std::optional<rlim_t> address_space;  // bytes, as ulimit -v
};

class CallCommand : public ::testing::Test {
 protected:
  struct Running {
    pid_t pid = -1;
    fs::path out, err;
  };

  void SetUp() override {
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    form = dir / "form.docx";
    fixtures::DocxBuilder()
        .paragraph({fixtures::run("姓名："), fixtures::bookmark("S_1001", "张三")})
        .paragraph({fixtures::bookmark_start("S_2"), fixtures::run("  abc")})
        .paragraph({fixtures::bookmark_end("S_2"), fixtures::bookmark("WP_1", "")})
        .paragraph({fixtures::label("lab_3001_1", "[请选择]"), fixtures::label("Label_3001", "")})
        .protection(2, u"smpkel")
        .write(form);
  }

  // Starts formdesk with `args`; its output goes to files named by `tag`.
  Running start(std::vector<std::string> args, const Limits& limits = {}, const std::string& tag = "") {
    args.insert(args.begin(), FD_FORMDESK);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Running r{-1, dir / ("stdout" + tag), dir / ("stderr" + tag)};
    r.pid = ::fork();
    if (r.pid == 0) {
      const int out = ::open(r.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err = ::open(r.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      if (limits.file_size) {
        const rlimit l{*limits.file_size, *limits.file_size};
        ::setrlimit(RLIMIT_FSIZE, &l);
      }
      if (limits.address_space) {
        const rlimit l{*limits.address_space, *limits.address_space};
        ::setrlimit(RLIMIT_AS, &l);
      }
      ::execve(argv[0], argv.data(), environ);
      ::_exit(127);
    }
    return r;
  }

  Outcome finish(const Running& r) {
    Outcome o;
    int status = 0;
    if (r.pid > 0 && ::waitpid(r.pid, &status, 0) == r.pid) {
      o.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      o.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    o.out = fixtures::read_file(r.out);
    o.err = fixtures::read_file(r.err);
    return o;
  }

  Outcome run(std::vector<std::string> args, const Limits& limits = {}) { return finish(start(std::move(args), limits)); }

  void register_both() {
    ASSERT_EQ(run({"register", FD_KELVANE_LIBRARY}).exit_code, 0);
    ASSERT_EQ(run({"register", FD_TAVRIN_LIBRARY}).exit_code, 0);
  }

  fixtures::ScratchDir scratch;
  const fs::path& dir = scratch.path();
  fs::path form;
};

}  // namespace calltest
