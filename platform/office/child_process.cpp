#include "platform/office/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/automation/error.h"

extern char** environ;

namespace office {

namespace {

constexpr std::size_t output_limit = 4096;

std::vector<char*> argv_of(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

struct Fd {
  int fd = -1;
  ~Fd() { reset(); }
  void reset() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

}  // namespace

std::filesystem::path find_program(std::string_view name) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (true) {
    const std::size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty()) {
      const std::filesystem::path candidate = std::filesystem::path(dir) / name;
      if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
    }
    if (colon == std::string_view::npos) return {};
    rest.remove_prefix(colon + 1);
  }
}

void kill_group_and_reap(pid_t leader) {
  ::kill(-leader, SIGKILL);
  int status = 0;
  while (::waitpid(leader, &status, 0) < 0 && errno == EINTR) {
  }
}

Finished run_and_wait(const std::filesystem::path& program, const std::vector<std::string>& args,
                      std::chrono::milliseconds timeout, const std::atomic<bool>* cancelled) {
  Finished result;
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) {
    result.output = std::strerror(errno);
    return result;
  }
  Fd read_end{pipe_fds[0]}, write_end{pipe_fds[1]};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, write_end.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, write_end.fd, 2);
  // A group of its own: LibreOffice is a script that starts oosplash, which
  // starts soffice.bin; a kill must reach them all.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  const std::string file = program.string();
  std::vector<char*> argv = argv_of(file, args);
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, file.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  write_end.reset();
  if (spawned != 0) {
    result.output = std::strerror(spawned);
    return result;
  }
  result.started = true;

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  int status = 0;
  bool reaped = false;
  bool output_open = true;
  auto keep = [&](ssize_t n) {
    if (result.output.size() < output_limit)
      result.output.append(buffer, static_cast<std::size_t>(std::min<ssize_t>(n, output_limit - result.output.size())));
  };
  // Until the program has ended: its output is read as it comes. A program
  // that leaves a child of its own holding the output does not keep us.
  while (!reaped) {
    if (cancelled && *cancelled) {
      result.cancelled = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timed_out = true;
      break;
    }
    if (output_open) {
      pollfd p{read_end.fd, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        const ssize_t n = ::read(read_end.fd, buffer, sizeof buffer);
        if (n > 0) keep(n);
        else if (n == 0 || errno != EINTR) output_open = false;
      }
    } else {
      ::usleep(20000);
    }
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    reaped = done == pid || (done < 0 && errno != EINTR);
  }
  if (!reaped) kill_group_and_reap(pid);
  else ::kill(-pid, SIGKILL);  // what it left behind in its group
  // What it wrote just before it ended.
  while (output_open) {
    pollfd p{read_end.fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) break;
    const ssize_t n = ::read(read_end.fd, buffer, sizeof buffer);
    if (n <= 0) break;
    keep(n);
  }
  result.exit_code = reaped && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void start_detached(const std::filesystem::path& program, const std::vector<std::string>& args) {
  // Everything the children need is made before the fork: after it only
  // async-signal-safe calls are allowed.
  const std::string file = program.string();
  std::vector<char*> argv = argv_of(file, args);
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0)
    automation::raise(automation::error::file_error, std::string("无法启动 ") + file + "：" + std::strerror(errno));
  Fd read_end{pipe_fds[0]}, write_end{pipe_fds[1]};

  const pid_t child = ::fork();
  if (child < 0)
    automation::raise(automation::error::file_error, std::string("无法启动 ") + file + "：" + std::strerror(errno));
  if (child == 0) {
    // The middle process: a new session, the program in a grandchild, gone
    // at once so the program is nobody's child to wait for.
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild == 0) {
      const int null = ::open("/dev/null", O_RDONLY);
      if (null >= 0) ::dup2(null, 0);
      ::execve(file.c_str(), argv.data(), environ);
      const int error = errno;
      (void)!::write(write_end.fd, &error, sizeof error);
      ::_exit(127);
    }
    if (grandchild < 0) {
      const int error = errno;
      (void)!::write(write_end.fd, &error, sizeof error);
    }
    ::_exit(0);
  }
  write_end.reset();
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec; an errno arrives when it failed.
  int error = 0;
  ssize_t n;
  while ((n = ::read(read_end.fd, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  if (n == static_cast<ssize_t>(sizeof error))
    automation::raise(automation::error::file_error, std::string("无法启动 ") + file + "：" + std::strerror(error));
}

}  // namespace office
