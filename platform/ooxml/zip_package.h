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

namespace ooxml {

class ZipPackage {
 public:
  // Raises error::file_error when the file cannot be read and
  // error::not_a_document when it is not a zip archive.
  static ZipPackage open(const std::filesystem::path& file);

  ZipPackage(ZipPackage&&) noexcept;
  ZipPackage& operator=(ZipPackage&&) noexcept;
  ~ZipPackage();

  const std::filesystem::path& file() const;

  // Entry names as stored ("word/document.xml"), in archive order.
  std::vector<std::string> entry_names() const;
  // Exact name first, then ASCII case-insensitive (part names are).
  std::optional<std::string> find_entry(std::string_view name) const;
  bool has_entry(std::string_view name) const { return find_entry(name).has_value(); }
  // Uncompressed bytes; raises error::not_a_document naming the entry when it
  // is missing, damaged or larger than `limit` bytes.
  std::string read(std::string_view name, std::size_t limit = std::size_t(256) << 20) const;
  std::size_t uncompressed_size(std::string_view name) const;

  // Replaces or adds an entry; it is compressed when saved.
  void write(std::string_view name, std::string bytes);
  // Leaves the entry out of the package from now on (nothing when absent).
  void remove(std::string_view name);
  bool changed(std::string_view name) const;

  // Writes the package to `target` atomically. Raises error::file_error
  // naming `target`; the file there is untouched by a failure.
  void save(const std::filesystem::path& target) const;

 private:
  struct Impl;
  explicit ZipPackage(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace ooxml
