#include "platform/ooxml/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/automation/error.h"
#include "platform/ooxml/ooxml_error.h"

namespace ooxml {
namespace {

std::filesystem::path temp_path_for(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = ".~" + target.filename().string() + "." + std::to_string(::getpid()) +
                           "." + std::to_string(counter++) + ".tmp";
  return target.parent_path() / name;
}

// fsync of a file or a folder; returns errno or 0.
int sync_path(const std::filesystem::path& p, int flags) {
  const int fd = ::open(p.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return errno;
  const int rc = ::fsync(fd);
  const int e = rc == 0 ? 0 : errno;
  ::close(fd);
  return e;
}

}  // namespace

void replace_file_atomically(const std::filesystem::path& target,
                             const std::function<void(const std::filesystem::path&)>& write, Flush flush) {
  const std::filesystem::path folder =
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  struct stat folder_stat {};
  if (::stat(folder.c_str(), &folder_stat) != 0) raise_file_error(target, system_reason(errno));
  if (!S_ISDIR(folder_stat.st_mode)) raise_file_error(target, system_reason(ENOTDIR));

  struct stat target_stat {};
  const bool target_exists = ::stat(target.c_str(), &target_stat) == 0;
  if (target_exists) {
    if (S_ISDIR(target_stat.st_mode)) raise_file_error(target, system_reason(EISDIR));
    // The mode bits count even for a user the system lets write anyway.
    if ((target_stat.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
      raise_file_error(target, "文件是只读的");
  }
  if (::access(folder.c_str(), W_OK) != 0) raise_file_error(target, system_reason(errno));

  const std::filesystem::path temp = temp_path_for(target);
  auto fail = [&](std::string_view reason) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    raise_file_error(target, reason);
  };
  try {
    write(temp);
  } catch (const automation::AutomationError& e) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    throw;
  } catch (const std::exception& e) {
    fail(e.what());
  }
  if (flush == Flush::to_disk)
    if (const int e = sync_path(temp, O_RDONLY)) fail(system_reason(e));
  if (target_exists) ::chmod(temp.c_str(), target_stat.st_mode & 07777);
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(system_reason(errno));
  // The rename itself reaches the disk with the folder's entry.
  if (flush == Flush::to_disk) sync_path(folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace ooxml
