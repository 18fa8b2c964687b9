#pragma once
// Runs the formdesk program (FD_FORMDESK) as a user runs it: without a
// display, with scratch XDG folders inside `folder`, so it registers the
// edition libraries for that scratch user on its first run and never
// touches the real user's files. What it printed is kept.

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/fixtures/scratch_dir.h"

namespace host_test {

struct Outcome {
  int code;
  std::string out, err;
};

// `env`: assignments and -u options of env(1) to add; `args`: formdesk's
// arguments, quoted for the shell as needed.
inline Outcome run_formdesk(const fixtures::ScratchDir& folder, const std::string& env, const std::string& args) {
  const auto out = folder.path() / "stdout", err = folder.path() / "stderr";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME=" +
                              (folder.path() / "data").string() + " XDG_CONFIG_HOME=" + (folder.path() / "config").string() +
                              " XDG_STATE_HOME=" + (folder.path() / "state").string() +
                              " XDG_CACHE_HOME=" + (folder.path() / "cache").string() + " " + env + " '" FD_FORMDESK
                              "' " + args + " >" + out.string() + " 2>" + err.string();
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, fixtures::read_file(out), fixtures::read_file(err)};
}

}  // namespace host_test
