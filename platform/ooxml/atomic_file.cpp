#include "platform/ooxml/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>

#include "platform/automation/error.h"
#include "platform/ooxml/fitted_name.h"
#include "platform/ooxml/ooxml_error.h"
#include "platform/ooxml/zip_writer.h"

namespace ooxml {
namespace {

namespace fs = std::filesystem;

constexpr int max_link_hops = 40;  // the kernel's own limit
constexpr int temp_name_attempts = 100;
constexpr const char* temp_suffix = ".tmp";

constexpr std::size_t temp_token_bytes = 12;

// ".~<name>." with room left for the random token and ".tmp".
std::string temp_prefix(const fs::path& file) {
  const std::size_t around = 2 + 1 + temp_token_bytes + std::string_view(temp_suffix).size();
  return ".~" + fitted_name(file.filename().string(), max_file_name_bytes - around) + ".";
}

// fsync of a folder, so a rename in it reaches the disk.
void sync_folder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A temporary beside `file`, open for writing and flock'ed by us.
struct Temp {
  fs::path path;
  int fd = -1;
};

Temp create_temp(const fs::path& folder, const fs::path& file, const fs::path& target, mode_t mode) {
  for (int attempt = 0; attempt < temp_name_attempts; ++attempt) {
    Temp t;
    t.path = folder / (temp_prefix(file) + random_token() + temp_suffix);
    t.fd = ::open(t.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (t.fd < 0) {
      if (errno == EEXIST) continue;
      raise_file_error(target, system_reason(errno));
    }
    // Another save's clean-up may have seized the new file before the flock:
    // it removes it, and we start again under another name.
    struct stat held {}, named {};
    if (::flock(t.fd, LOCK_EX) == 0 && ::fstat(t.fd, &held) == 0 && ::lstat(t.path.c_str(), &named) == 0 &&
        same_file(held, named))
      return t;
    ::close(t.fd);
  }
  raise_file_error(target, "无法创建临时文件");
}

}  // namespace

FileStamp stamp_of(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string random_token() {
  static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[temp_token_bytes];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) automation::raise(automation::error::file_error, "无法取得随机数：" + system_reason(errno));
    got += static_cast<std::size_t>(n);
  }
  std::string out;
  for (unsigned char b : bytes) out.push_back(alphabet[b % (sizeof alphabet - 1)]);
  return out;
}

fs::path follow_links(const fs::path& path) {
  fs::path p = path;
  for (int hop = 0; hop < max_link_hops; ++hop) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::error_code ec;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) raise_file_error(path, system_reason(ec.value()));
    // A relative link is relative to the folder that holds it.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  raise_file_error(path, system_reason(ELOOP));
}

void remove_abandoned_files(const fs::path& folder, std::string_view prefix, std::string_view suffix) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) || !name.ends_with(suffix))
      continue;
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    // A held flock means its writer is still at work.
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(it->path().c_str(), &named) == 0 && same_file(held, named))
      ::unlink(it->path().c_str());
    ::close(fd);
  }
}

void refuse_link_at(const fs::path& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    raise_file_error(target, "这个名称是一个符号链接，为安全起见，不会写入它所指向的文件；请换一个名称或先删除该链接");
}

void rename_file(const fs::path& from, const fs::path& to) {
  refuse_link_at(to);
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) raise_file_error(to, system_reason(EISDIR));
  if (::rename(from.c_str(), to.c_str()) != 0) raise_file_error(to, system_reason(errno));
  sync_folder(to.parent_path().empty() ? fs::path(".") : to.parent_path());
}

FileStamp replace_file_atomically(const fs::path& target, const std::function<void(int)>& write,
                                  const std::optional<FileStamp>& expected, Flush flush, Links links) {
  if (links == Links::refuse) refuse_link_at(target);
  const fs::path file = links == Links::follow ? follow_links(target) : target;
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  struct stat folder_stat {};
  if (::stat(folder.c_str(), &folder_stat) != 0) raise_file_error(target, system_reason(errno));
  if (!S_ISDIR(folder_stat.st_mode)) raise_file_error(target, system_reason(ENOTDIR));

  struct stat old {};
  const bool exists = ::lstat(file.c_str(), &old) == 0;
  if (exists) {
    if (S_ISDIR(old.st_mode)) raise_file_error(target, system_reason(EISDIR));
    if (!S_ISREG(old.st_mode)) raise_file_error(target, "它不是普通文件");
    // The mode bits count even for a user the system lets write anyway.
    if ((old.st_mode & 0222) == 0 || ::access(file.c_str(), W_OK) != 0) raise_file_error(target, "文件是只读的");
    if (old.st_nlink > 1)
      raise_file_error(target, "该文件有 " + std::to_string(old.st_nlink) +
                                   " 个硬链接，替换它会使其他链接仍指向旧内容，因此没有保存");
  }
  if (::access(folder.c_str(), W_OK) != 0) raise_file_error(target, system_reason(errno));

  remove_abandoned_files(folder, temp_prefix(file), temp_suffix);
  // A new file gets what the umask allows; a replaced one keeps its mode.
  const Temp temp = create_temp(folder, file, target, exists ? 0600 : 0666);
  auto discard = [&] {
    ::unlink(temp.path.c_str());
    ::close(temp.fd);
  };
  auto fail = [&](std::string_view reason) {
    discard();
    raise_file_error(target, reason);
  };
  if (exists) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) (void)::fchown(temp.fd, old.st_uid, old.st_gid);
    if (::fchmod(temp.fd, old.st_mode & 07777) != 0) fail(system_reason(errno));
  }
  try {
    write(temp.fd);
  } catch (const automation::AutomationError&) {
    discard();
    throw;
  } catch (const std::bad_alloc&) {
    discard();
    throw;
  } catch (const std::exception& e) {
    fail(e.what());
  }
  if (flush == Flush::to_disk && ::fsync(temp.fd) != 0) fail(system_reason(errno));

  // Checked as late as possible: what another program saved since we read
  // the file is never silently overwritten.
  struct stat now {};
  if (expected && ::stat(file.c_str(), &now) == 0 && stamp_of(now) != *expected)
    fail("文件在打开后已被其他程序修改，为免覆盖那些修改，没有保存");
  struct stat written {};
  if (::fstat(temp.fd, &written) != 0) fail(system_reason(errno));
  // Renamed while the temporary is still open and flock'ed, so no clean-up
  // of another save takes it for abandoned.
  if (::rename(temp.path.c_str(), file.c_str()) != 0) fail(system_reason(errno));
  ::close(temp.fd);
  if (flush == Flush::to_disk) sync_folder(folder);
  return stamp_of(written);
}

FileStamp copy_file_atomically(const fs::path& source, const fs::path& target, Flush flush,
                               const std::optional<FileStamp>& expected, Links links) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) raise_file_error(source, system_reason(errno));
  struct Closing {
    int fd;
    ~Closing() { ::close(fd); }
  } closing{in};
  return replace_file_atomically(
      target,
      [&](int out) {
        char buffer[1 << 16];
        while (true) {
          const ssize_t n = ::read(in, buffer, sizeof buffer);
          if (n < 0 && errno == EINTR) continue;
          if (n < 0) raise_file_error(source, system_reason(errno));
          if (n == 0) return;
          if (const int e = write_all(out, std::string_view(buffer, static_cast<std::size_t>(n))))
            raise_file_error(target, system_reason(e));
        }
      },
      expected, flush, links);
}

}  // namespace ooxml
