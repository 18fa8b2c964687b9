#include "platform/ooxml/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/ooxml/ooxml_error.h"

namespace ooxml {

std::string read_regular_file(const std::filesystem::path& file, std::size_t limit, FileStamp* stamp) {
  // O_NONBLOCK: opening a pipe must not wait for a writer.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) raise_file_error(file, system_reason(errno));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) raise_file_error(file, system_reason(errno));
  if (S_ISDIR(st.st_mode)) raise_file_error(file, system_reason(EISDIR));
  if (!S_ISREG(st.st_mode)) raise_file_error(file, "它不是普通文件");
  if (static_cast<std::uint64_t>(st.st_size) > limit)
    raise_file_error(file, "文件过大（超过 " + std::to_string(limit >> 20) + " MB）");
  if (stamp) *stamp = stamp_of(st);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) raise_file_error(file, system_reason(errno));
    if (n == 0) break;  // shrunk meanwhile: what is there is what it holds
    done += static_cast<std::size_t>(n);
  }
  bytes.resize(done);
  return bytes;
}

}  // namespace ooxml
