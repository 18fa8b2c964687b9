#pragma once
// Other programs run by this one, without Qt: a converter whose end we wait
// for, and a program started on its own that we never wait for.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace office {

// The program of that name found in PATH; empty when it is not there.
std::filesystem::path find_program(std::string_view name);

struct Finished {
  bool started = false;    // false: it could not be run at all (output says why)
  bool timed_out = false;  // it ran too long and was killed
  bool cancelled = false;  // the caller gave up on it and it was killed
  int exit_code = -1;      // its exit code; -1 when it was killed by a signal
  std::string output;      // what it wrote to stdout and stderr, cut at a few kilobytes
};

// Runs `program` with `args` (stdin from /dev/null) in a process group of
// its own and waits for it, at most `timeout` and while `cancelled` (if
// given) stays false; after that the whole group is killed. Whatever it
// left running in its group when it ended is killed too, so nothing it
// started outlives it.
Finished run_and_wait(const std::filesystem::path& program, const std::vector<std::string>& args,
                      std::chrono::milliseconds timeout, const std::atomic<bool>* cancelled = nullptr);

// Kills process group `group` and waits until `leader` (its first process,
// our child) has ended.
void kill_group_and_reap(pid_t leader);

// Starts `program` with `args` in a session of its own, so it outlives this
// process and is never left behind as a zombie. Raises an AutomationError
// when it cannot be started.
void start_detached(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace office
