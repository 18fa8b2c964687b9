#include "platform/office/work_folders.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/automation/error.h"

namespace office {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view work_prefix = "pdf-";

[[noreturn]] void fail(const std::string& why) { automation::raise(automation::error::file_error, why); }

// The process number in "pdf-<pid>-XXXXXX", or 0.
pid_t owner_of(const std::string& name) {
  if (!name.starts_with(work_prefix)) return 0;
  const char* first = name.data() + work_prefix.size();
  const char* last = name.data() + name.size();
  pid_t pid = 0;
  const auto [end, ec] = std::from_chars(first, last, pid);
  if (ec != std::errc() || end == last || *end != '-' || pid <= 0) return 0;
  return pid;
}

bool alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

fs::path cache_folder() {
  fs::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home == '/') base = fs::path(home) / ".cache";
  else fail("不能确定缓存文件夹（没有设置 HOME）");
  const fs::path folder = base / "formdesk";
  std::error_code ec;
  fs::create_directories(base, ec);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    fail("不能创建文件夹 " + folder.string() + "：" + std::strerror(errno));
  if (!fs::is_directory(folder)) fail("不能创建文件夹 " + folder.string());
  return folder;
}

void remove_stale_work_folders() {
  std::error_code ec;
  fs::path folder;
  try {
    folder = cache_folder();
  } catch (const automation::AutomationError&) {
    return;  // nothing was ever left there
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const pid_t owner = owner_of(entry.path().filename().string());
    if (owner == 0 || alive(owner) || entry.is_symlink(ec)) continue;
    fs::remove_all(entry.path(), ec);
  }
}

WorkFolder::WorkFolder() {
  std::string pattern = (cache_folder() / (std::string(work_prefix) + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) fail(std::string("不能创建临时文件夹：") + std::strerror(errno));
  path_ = pattern;
}

WorkFolder::~WorkFolder() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

}  // namespace office
