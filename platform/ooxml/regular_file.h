#pragma once
// Reading a whole file that must be a regular one, of bounded size: what
// is checked is what is read (one descriptor), so a device, a pipe or a
// folder is refused before a byte is read, and nothing reads without end.

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/ooxml/atomic_file.h"

namespace ooxml {

// The whole content of `file`, a regular file of at most `limit` bytes.
// Raises error::file_error naming the file and the reason (missing, no
// permission, a folder, no regular file, too large, a read error). `stamp`,
// when given, receives the file as it was read.
std::string read_regular_file(const std::filesystem::path& file, std::size_t limit, FileStamp* stamp = nullptr);

}  // namespace ooxml
