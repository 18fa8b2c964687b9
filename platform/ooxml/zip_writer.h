#pragma once
// A zip writer for saving a package fast: the entries that did not change
// are written as the very bytes they occupy in the original archive (local
// header, compressed data, data descriptor) straight from memory, so a large
// picture costs no more than copying the file; only changed entries are
// deflated. Archives using features this writer does not reproduce (zip64,
// encryption, split archives) are left to libzip.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ooxml {

// Where one entry of the original archive lies.
struct StoredEntry {
  std::string name;
  std::uint64_t offset = 0;  // of its local header
  std::uint64_t length = 0;  // local header + data + data descriptor
  std::string central_record;  // its central directory record, as stored
};

// The entries of an archive held in memory, or nothing when the fast path
// cannot reproduce it.
std::optional<std::vector<StoredEntry>> read_stored_entries(std::string_view archive);

// The modification time of every entry written anew: 1980-01-01 00:00, the
// earliest a zip can say, as Word writes its own packages. A save is then a
// function of the content alone: saving the same parts twice gives the same
// bytes, whatever the clock says.
inline constexpr std::uint16_t fixed_dos_time = 0;
inline constexpr std::uint16_t fixed_dos_date = (0 << 9) | (1 << 5) | 1;

// One entry of the archive to write: either a stored one copied as is, or
// new content.
struct OutputEntry {
  const StoredEntry* stored = nullptr;
  std::string name;
  std::string_view content;  // uncompressed, for new content
};

// Writes the archive to the open file descriptor. Returns 0, or the errno
// of a failed write.
int write_zip(int fd, std::string_view original, const std::vector<OutputEntry>& entries);

// Writes all of `bytes` to the descriptor. Returns 0, or the errno of a
// failed write.
int write_all(int fd, std::string_view bytes);

}  // namespace ooxml
