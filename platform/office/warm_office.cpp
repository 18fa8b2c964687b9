#include "platform/office/warm_office.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/automation/error.h"
#include "platform/office/child_process.h"
#include "platform/office/file_url.h"

extern char** environ;

namespace office {

namespace fs = std::filesystem;
using std::chrono::steady_clock;

namespace {

// A JSON string of a path (the bridge reads JSON lines).
std::string json_string(const std::string& s) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

// The text of "error" in the bridge's answer {"error": "..."} (it writes
// ASCII only, other characters as \uXXXX, which are kept as they are).
std::string error_of(const std::string& line) {
  const std::size_t key = line.find("\"error\"");
  if (key == std::string::npos) return line;
  const std::size_t open = line.find('"', line.find(':', key));
  std::string out;
  for (std::size_t i = open + 1; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    out += line[i];
  }
  return out;
}

}  // namespace

WarmOffice::WarmOffice(fs::path soffice, fs::path profile) : soffice_(std::move(soffice)), profile_(std::move(profile)) {}

WarmOffice::~WarmOffice() { stop(); }

void WarmOffice::start() {
  if (running()) return;
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    automation::raise(automation::error::file_error, std::string("不能启动 LibreOffice：") + std::strerror(errno));

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);

  ++starts_;
  const std::string python = FD_UNO_PYTHON;
  const std::string pipe = "formdesk-" + std::to_string(::getuid()) + "-" + std::to_string(::getpid()) + "-" +
                           std::to_string(starts_);
  const std::string url = file_url(profile_);
  const std::string soffice = soffice_.string();
  const std::vector<const char*> argv = {python.c_str(), "-c", uno_bridge_script, soffice.c_str(), url.c_str(),
                                         pipe.c_str(), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, python.c_str(), &actions, &attributes, const_cast<char* const*>(argv.data()),
                                    environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    automation::raise(automation::error::file_error, "不能启动 " + python + "：" + std::strerror(spawned));
  }
  leader_ = pid;
  socket_ = fds[0];
  ready_ = false;
  buffer_.clear();
}

void WarmOffice::stop() {
  if (!running()) return;
  kill_group_and_reap(leader_);
  ::close(socket_);
  leader_ = 0;
  socket_ = -1;
  ready_ = false;
  buffer_.clear();
}

WarmOffice::Outcome WarmOffice::read_line(std::string& line, steady_clock::time_point deadline,
                                          const std::atomic<bool>* cancelled) {
  while (true) {
    if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return Outcome::done;
    }
    if (cancelled && *cancelled) return Outcome::cancelled;
    if (steady_clock::now() >= deadline) return Outcome::timed_out;
    pollfd p{socket_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Outcome::failed;  // the bridge ended
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

WarmOffice::Answer WarmOffice::convert(const fs::path& docx, const fs::path& pdf, steady_clock::time_point deadline,
                                       const std::atomic<bool>* cancelled) {
  start();
  auto broken = [&](Outcome why, std::string error) {
    stop();
    return Answer{why, std::move(error)};
  };
  std::string line;
  while (!ready_) {
    if (const Outcome got = read_line(line, deadline, cancelled); got != Outcome::done)
      return broken(got, "LibreOffice 没有启动");
    if (line.find("\"ready\"") != std::string::npos) ready_ = true;
    else return broken(Outcome::failed, error_of(line));
  }
  const std::string request = "{\"in\": " + json_string(fs::absolute(docx).string()) +
                              ", \"out\": " + json_string(fs::absolute(pdf).string()) + "}\n";
  for (std::size_t sent = 0; sent < request.size();) {
    const ssize_t n = ::send(socket_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return broken(Outcome::failed, "LibreOffice 已经结束");
    sent += static_cast<std::size_t>(n);
  }
  if (const Outcome got = read_line(line, deadline, cancelled); got != Outcome::done)
    return broken(got, "LibreOffice 已经结束");
  if (line.find("\"ok\"") != std::string::npos) return {Outcome::done, {}};
  return {Outcome::failed, error_of(line)};
}

}  // namespace office
