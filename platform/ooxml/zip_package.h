#pragma once
// The zip container of an Office Open XML package. Opening reads the whole
// file into memory, so the package stays usable whatever happens to the file
// afterwards. Saving writes a new archive in which every entry that was not
// replaced is copied with its original compressed bytes (no recompression),
// then puts it in place atomically (atomic_file.h). Unchanged entries are
// written straight from the original bytes (zip_writer.h); archives that
// writer cannot reproduce go through libzip, which also copies them raw.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ooxml/atomic_file.h"

namespace ooxml {

// What a package may hold: a part is read whole, so each part is bounded,
// and so are the file and the sum of its parts once inflated (a zip bomb
// spreads its bulk over many parts). Word's own files stay far below.
inline constexpr std::size_t max_part_size = std::size_t(256) << 20;
inline constexpr std::size_t max_package_size = std::size_t(512) << 20;  // file, and all parts inflated

class ZipPackage {
 public:
  // Raises error::file_error when the file cannot be read or is not a
  // regular file, and error::not_a_document when it is not a zip archive or
  // exceeds the bounds above.
  static ZipPackage open(const std::filesystem::path& file);
  // A package held in memory (received rather than read from a file);
  // `name` names it in errors. Its stamp() is all zero.
  static ZipPackage open_bytes(std::string bytes, const std::filesystem::path& name);

  ZipPackage(ZipPackage&&) noexcept;
  ZipPackage& operator=(ZipPackage&&) noexcept;
  ~ZipPackage();

  const std::filesystem::path& file() const;
  // The file as it was read.
  const FileStamp& stamp() const;

  // Entry names as stored ("word/document.xml"), in archive order.
  std::vector<std::string> entry_names() const;
  // Exact name first, then ASCII case-insensitive (part names are).
  std::optional<std::string> find_entry(std::string_view name) const;
  bool has_entry(std::string_view name) const { return find_entry(name).has_value(); }
  // Uncompressed bytes; raises error::not_a_document naming the entry when it
  // is missing, damaged or larger than `limit` bytes.
  std::string read(std::string_view name, std::size_t limit = max_part_size) const;
  std::size_t uncompressed_size(std::string_view name) const;

  // Replaces or adds an entry; it is compressed when saved.
  void write(std::string_view name, std::string bytes);
  // Leaves the entry out of the package from now on (nothing when absent).
  void remove(std::string_view name);
  bool changed(std::string_view name) const;

  // Writes the package to `target` atomically (atomic_file.h, `expected`
  // and `links` as there) and returns the stamp of the file written.
  // Raises error::file_error naming `target`; the file there is untouched
  // by a failure.
  FileStamp save(const std::filesystem::path& target, const std::optional<FileStamp>& expected = std::nullopt,
                 Links links = Links::refuse) const;
  // Writes the package as save() does, to an open descriptor; errors name
  // `target`.
  void write_to(int fd, const std::filesystem::path& target) const;

 private:
  struct Impl;
  explicit ZipPackage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ooxml
