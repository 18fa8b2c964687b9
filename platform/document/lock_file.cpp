#include "platform/document/lock_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

#include "platform/automation/registry.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/fitted_name.h"

namespace document {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t max_lock_file = 4096;
constexpr int attempts = 50;
// LibreOffice creates its lock file before it writes it: an empty one this
// young may be half made rather than abandoned.
constexpr std::chrono::seconds young_empty_lock{2};
constexpr std::chrono::milliseconds retry_pause{20};

constexpr std::string_view lock_prefix = ".~lock.";
constexpr std::string_view temp_suffix = ".tmp";
constexpr std::size_t temp_token_bytes = 12;  // ooxml::random_token()

// LibreOffice's ".~lock.<name>#" wherever that fits the limit for one name
// (LibreOffice itself makes none for a longer name); a longer name is
// shortened with its hash.
std::string lock_name_with_room(const fs::path& document, std::size_t more) {
  const std::size_t room = ooxml::max_file_name_bytes - lock_prefix.size() - 1 - more;
  return std::string(lock_prefix) + ooxml::fitted_name(document.filename().string(), room) + "#";
}
std::string lock_name(const fs::path& document) { return lock_name_with_room(document, 0); }
// Where a lock file is prepared before it is put in place:
// "<lock name>.<random>.tmp", shortened the same way when it would not fit.
std::string temp_prefix(const fs::path& document) {
  return lock_name_with_room(document, 1 + temp_token_bytes + temp_suffix.size()) + ".";
}

// The locks this process holds, by lock file. Never destroyed: a Document
// living in a static may let go of its lock after other statics are gone.
std::map<fs::path, std::weak_ptr<EditLock>>& held_here() {
  static auto* held = new std::map<fs::path, std::weak_ptr<EditLock>>;
  return *held;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string host_name() {
  char buf[256] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return "localhost";
  return buf;
}

void escape_into(std::string& out, std::string_view field) {
  for (char c : field) {
    if (c == ',' || c == ';' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
}

// file:// URL of a local folder; bytes outside the unreserved set and '/'
// are percent-encoded.
std::string file_url(const fs::path& folder) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : folder.string()) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

bool written_by_formdesk(const LockHolder& h) { return h.url.ends_with("/formdesk"); }

int write_whole(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    done += static_cast<std::size_t>(n);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

struct Placed {
  int fd = -1;  // the lock file, open and flock'ed
  int error = 0;
};

// Writes our entry under a temporary name, takes its flock and puts it in
// place: with link() when no lock may exist yet (EEXIST when one does),
// with rename() over an abandoned one. Nobody ever sees our lock file
// without our flock on it, nor half written.
Placed place_lock(const fs::path& lock, const fs::path& document, bool over_abandoned) {
  const fs::path temp = lock.parent_path() / (temp_prefix(document) + ooxml::random_token() + std::string(temp_suffix));
  const int w = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (w < 0) return {-1, errno};
  int error = write_whole(w, format_lock_entry(this_process_as_holder()));
  if (::close(w) != 0 && error == 0) error = errno;
  // Held through a read-only descriptor: a lock file open for writing would
  // keep its file system from being remounted read-only.
  if (error) {
    ::unlink(temp.c_str());
    return {-1, error};
  }
  // Until its flock is ours, another process's clean-up may take it for
  // abandoned and remove it: then we start again.
  const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {-1, errno == ENOENT ? EAGAIN : errno};
  struct stat held {}, named {};
  if ((::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) || ::fstat(fd, &held) != 0 ||
      ::lstat(temp.c_str(), &named) != 0 || !same_file(held, named)) {
    ::close(fd);
    return {-1, EAGAIN};
  }
  const int rc = over_abandoned ? ::rename(temp.c_str(), lock.c_str()) : ::link(temp.c_str(), lock.c_str());
  error = rc == 0 ? 0 : errno;
  if (!over_abandoned || rc != 0) ::unlink(temp.c_str());
  if (rc == 0) return {fd, 0};
  ::close(fd);
  if (error == EEXIST || over_abandoned) return {-1, error};
  // A file system without hard links: the lock file is made in place.
  const int direct = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (direct < 0) return {-1, errno};
  ::flock(direct, LOCK_EX | LOCK_NB);
  if (const int e = write_whole(direct, format_lock_entry(this_process_as_holder()))) {
    ::unlink(lock.c_str());
    ::close(direct);
    return {-1, e};
  }
  return {direct, 0};
}

// What an existing lock file says, and whether its writer is gone.
struct Found {
  bool vanished = false;    // removed meanwhile: try again
  bool abandoned = false;   // ours to take over; `fd` holds its flock
  bool in_progress = false; // being made right now: look again shortly
  int fd = -1;
  std::optional<LockHolder> holder;
};

Found inspect(const fs::path& lock) {
  Found f;
  const int fd = ::open(lock.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    f.vanished = errno == ENOENT;
    return f;  // otherwise (a planted link, no access) somebody's lock
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return f;
  }
  std::string content(max_lock_file, '\0');
  const ssize_t n = ::read(fd, content.data(), content.size());
  content.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
  f.holder = parse_lock_entry(content);

  struct stat named {};
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  const bool still_there = ::lstat(lock.c_str(), &named) == 0 && same_file(st, named);
  if (free && !still_there) {
    ::close(fd);
    f.vanished = true;
    return f;
  }
  const auto age = std::chrono::system_clock::now() -
                   std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
  if (content.empty() && (!free || age < young_empty_lock)) {
    ::close(fd);
    f.in_progress = true;
    return f;
  }
  const bool ours_left_here = f.holder && written_by_formdesk(*f.holder) && f.holder->host == text::from_utf8(host_name());
  if (free && (content.empty() || ours_left_here)) {
    f.abandoned = true;
    f.fd = fd;
    return f;
  }
  ::close(fd);
  return f;
}

}  // namespace

fs::path lock_file_for(const fs::path& document) { return document.parent_path() / lock_name(document); }

std::string format_lock_entry(const LockHolder& h) {
  std::string out;
  bool first = true;  // the name may be empty (no full name in the account), its comma is not
  for (const std::string& field : {text::to_utf8(h.name), text::to_utf8(h.user), text::to_utf8(h.host),
                                   text::to_utf8(h.since), h.url}) {
    if (!first) out.push_back(',');
    first = false;
    escape_into(out, field);
  }
  out.push_back(';');
  return out;
}

std::optional<LockHolder> parse_lock_entry(std::string_view entry) {
  std::vector<std::string> fields(1);
  bool ended = false;
  for (std::size_t i = 0; i < entry.size() && !ended; ++i) {
    const char c = entry[i];
    if (c == '\\' && i + 1 < entry.size()) {
      fields.back().push_back(entry[++i]);
    } else if (c == ',') {
      fields.emplace_back();
    } else if (c == ';') {
      ended = true;
    } else {
      fields.back().push_back(c);
    }
  }
  if (!ended || fields.size() != 5) return std::nullopt;
  return LockHolder{text::from_utf8(fields[0]), text::from_utf8(fields[1]), text::from_utf8(fields[2]),
                    text::from_utf8(fields[3]), fields[4]};
}

text::Text locked_message(const fs::path& document, const std::optional<LockHolder>& holder) {
  // What the lock file says is anyone's to write: shown without its controls.
  auto field = [](const text::Text& t) { return text::to_utf8(text::shown_safely(t)); };
  const std::string by = holder ? "正由 " + field(holder->who()) + "（" + field(holder->user) + "@" +
                                      field(holder->host) + "）自 " + field(holder->since) + " 起编辑"
                                : std::string("已被其他程序锁定编辑");
  return text::from_utf8("文件“" + document.filename().string() + "”" + by + "（若确认没有程序在编辑它，可删除锁文件“" +
                         lock_file_for(document).string() + "”）");
}

LockHolder this_process_as_holder() {
  LockHolder h;
  if (const passwd* pw = ::getpwuid(::geteuid())) {
    h.user = text::from_utf8(pw->pw_name);
    std::string full = pw->pw_gecos ? pw->pw_gecos : "";
    h.name = text::from_utf8(full.substr(0, full.find(',')));
  } else {
    h.user = text::from_utf8(std::to_string(::geteuid()));
  }
  h.host = text::from_utf8(host_name());
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char when[32];
  std::strftime(when, sizeof when, "%d.%m.%Y %H:%M", &tm);
  h.since = text::from_utf8(when);
  h.url = file_url(automation::Registry::default_root().parent_path());
  return h;
}

EditLock::Attempt EditLock::acquire(const fs::path& document) {
  const fs::path lock = lock_file_for(document);
  auto& held = held_here();
  if (auto it = held.find(lock); it != held.end()) {
    if (auto shared = it->second.lock()) return {shared, false, std::nullopt, 0};
    held.erase(it);
  }
  ooxml::remove_abandoned_files(lock.parent_path(), temp_prefix(document), temp_suffix);

  auto took = [&](int fd) {
    std::shared_ptr<EditLock> l(new EditLock(lock, fd));
    held[lock] = l;
    return Attempt{l, false, std::nullopt, 0};
  };
  std::optional<LockHolder> last_seen;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const Placed made = place_lock(lock, document, false);
    if (made.fd >= 0) return took(made.fd);
    if (made.error == EAGAIN) continue;
    if (made.error != EEXIST) return {nullptr, false, std::nullopt, made.error};

    Found found = inspect(lock);
    if (found.vanished) continue;
    if (found.in_progress) {
      std::this_thread::sleep_for(retry_pause);
      continue;
    }
    if (!found.abandoned) return {nullptr, true, found.holder, 0};
    // Replaced while we hold the abandoned one's flock: no other taker can
    // be doing the same.
    const Placed over = place_lock(lock, document, true);
    ::close(found.fd);
    if (over.fd >= 0) return took(over.fd);
    if (over.error != EAGAIN) return {nullptr, false, std::nullopt, over.error};
    last_seen = found.holder;
  }
  return {nullptr, true, last_seen, 0};
}

EditLock::~EditLock() {
  struct stat mine {}, named {};
  if (::fstat(fd_, &mine) == 0 && ::lstat(file_.c_str(), &named) == 0 && same_file(mine, named))
    ::unlink(file_.c_str());
  ::close(fd_);
}

}  // namespace document
