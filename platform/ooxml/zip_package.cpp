#include "platform/ooxml/zip_package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/ooxml_error.h"
#include "platform/ooxml/regular_file.h"
#include "platform/ooxml/zip_writer.h"

namespace ooxml {
namespace {

bool iequals_ascii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string zip_reason(zip_error_t* error) {
  const int sys = zip_error_code_system(error);
  if (zip_error_system_type(error) == ZIP_ET_SYS && sys != 0) return system_reason(sys);
  return zip_error_strerror(error);
}

struct Entry {
  std::string name;
  zip_uint64_t index = 0;           // in the source archive
  std::optional<std::string> data;  // replaced or added content
};

}  // namespace

struct ZipPackage::Impl {
  std::filesystem::path file;
  FileStamp stamp;
  std::string bytes;  // the whole original file; the source archive reads it
  zip_t* archive = nullptr;
  std::vector<Entry> entries;
  std::map<std::string, std::size_t, std::less<>> by_name;
  // Where each source entry lies in `bytes`, by libzip index; empty when
  // saving has to go through libzip.
  std::vector<StoredEntry> stored;

  void save_with_libzip(int fd, const std::filesystem::path& target) const;
  void save_directly(int fd, const std::filesystem::path& target) const;

  ~Impl() {
    if (archive) zip_discard(archive);
  }

  const Entry* find(std::string_view name) const {
    if (auto it = by_name.find(name); it != by_name.end()) return &entries[it->second];
    for (const Entry& e : entries)
      if (iequals_ascii(e.name, name)) return &e;
    return nullptr;
  }
};

ZipPackage::ZipPackage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipPackage::ZipPackage(ZipPackage&&) noexcept = default;
ZipPackage& ZipPackage::operator=(ZipPackage&&) noexcept = default;
ZipPackage::~ZipPackage() = default;

ZipPackage ZipPackage::open(const std::filesystem::path& file) {
  FileStamp stamp;
  std::string bytes = read_regular_file(file, max_package_size, &stamp);
  ZipPackage package = open_bytes(std::move(bytes), file);
  package.impl_->stamp = stamp;
  return package;
}

ZipPackage ZipPackage::open_bytes(std::string bytes, const std::filesystem::path& file) {
  auto impl = std::make_unique<Impl>();
  impl->file = file;
  if (bytes.size() > max_package_size)
    raise_not_a_document(file, {}, "文件过大（超过 " + std::to_string(max_package_size >> 20) + " MB）");
  impl->bytes = std::move(bytes);

  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* src =
      zip_source_buffer_create(impl->bytes.data(), impl->bytes.size(), 0, &error);
  if (!src) raise_file_error(file, zip_reason(&error));
  impl->archive = zip_open_from_source(src, ZIP_RDONLY, &error);
  if (!impl->archive) {
    zip_source_free(src);
    zip_error_fini(&error);
    raise_not_a_document(file, {}, "它不是 zip 包");
  }
  zip_error_fini(&error);

  const zip_int64_t n = zip_get_num_entries(impl->archive, 0);
  if (auto stored = read_stored_entries(impl->bytes); stored && stored->size() == static_cast<std::size_t>(n))
    impl->stored = std::move(*stored);
  std::uint64_t inflated = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(impl->archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name || impl->by_name.count(name)) continue;  // a damaged or repeated entry
    // Reading a part checks that it inflates to no more than it states.
    zip_stat_t st;
    if (zip_stat_index(impl->archive, static_cast<zip_uint64_t>(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
      inflated += st.size;
    if (inflated > max_package_size)
      raise_not_a_document(file, {}, "解压后的总大小超过 " + std::to_string(max_package_size >> 20) + " MB");
    impl->by_name.emplace(name, impl->entries.size());
    impl->entries.push_back({name, static_cast<zip_uint64_t>(i), std::nullopt});
  }
  return ZipPackage(std::move(impl));
}

const std::filesystem::path& ZipPackage::file() const { return impl_->file; }
const FileStamp& ZipPackage::stamp() const { return impl_->stamp; }

std::vector<std::string> ZipPackage::entry_names() const {
  std::vector<std::string> out;
  for (const Entry& e : impl_->entries) out.push_back(e.name);
  return out;
}

std::optional<std::string> ZipPackage::find_entry(std::string_view name) const {
  if (const Entry* e = impl_->find(name)) return e->name;
  return std::nullopt;
}

std::size_t ZipPackage::uncompressed_size(std::string_view name) const {
  const Entry* e = impl_->find(name);
  if (!e) return 0;
  if (e->data) return e->data->size();
  zip_stat_t st;
  if (zip_stat_index(impl_->archive, e->index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return 0;
  return static_cast<std::size_t>(st.size);
}

std::string ZipPackage::read(std::string_view name, std::size_t limit) const {
  const Entry* e = impl_->find(name);
  if (!e) raise_not_a_document(impl_->file, name, "缺少该部件");
  if (e->data) return *e->data;
  zip_stat_t st;
  if (zip_stat_index(impl_->archive, e->index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    raise_not_a_document(impl_->file, name, "无法读取该部件");
  if (st.size > limit) raise_not_a_document(impl_->file, name, "该部件过大");
  zip_file_t* f = zip_fopen_index(impl_->archive, e->index, 0);
  if (!f) raise_not_a_document(impl_->file, name, "无法读取该部件");
  std::string out(static_cast<std::size_t>(st.size), '\0');
  const zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
  // Reading past the stated size tells a damaged entry from a short one.
  char extra;
  const zip_int64_t more = zip_fread(f, &extra, 1);
  zip_fclose(f);
  if (got != static_cast<zip_int64_t>(out.size()) || more != 0)
    raise_not_a_document(impl_->file, name, "该部件已损坏");
  return out;
}

void ZipPackage::write(std::string_view name, std::string bytes) {
  if (const Entry* found = impl_->find(name)) {
    impl_->entries[static_cast<std::size_t>(found - impl_->entries.data())].data = std::move(bytes);
    return;
  }
  impl_->by_name.emplace(std::string(name), impl_->entries.size());
  impl_->entries.push_back({std::string(name), 0, std::move(bytes)});
}

void ZipPackage::remove(std::string_view name) {
  const Entry* found = impl_->find(name);
  if (!found) return;
  impl_->entries.erase(impl_->entries.begin() + (found - impl_->entries.data()));
  impl_->by_name.clear();
  for (std::size_t i = 0; i < impl_->entries.size(); ++i) impl_->by_name.emplace(impl_->entries[i].name, i);
}

bool ZipPackage::changed(std::string_view name) const {
  const Entry* e = impl_->find(name);
  return e && e->data.has_value();
}

FileStamp ZipPackage::save(const std::filesystem::path& target, const std::optional<FileStamp>& expected,
                           Links links) const {
  return replace_file_atomically(target, [&](int fd) { write_to(fd, target); }, expected, Flush::to_disk, links);
}

void ZipPackage::write_to(int fd, const std::filesystem::path& target) const {
  if (!impl_->stored.empty()) impl_->save_directly(fd, target);
  else impl_->save_with_libzip(fd, target);
}

void ZipPackage::Impl::save_directly(int fd, const std::filesystem::path& target) const {
  std::vector<OutputEntry> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) {
    if (e.data) out.push_back({nullptr, e.name, *e.data});
    else out.push_back({&stored[e.index], e.name, {}});
  }
  if (const int error = write_zip(fd, bytes, out)) raise_file_error(target, system_reason(error));
}

// libzip builds the archive in memory; it then goes to the temporary as is.
void ZipPackage::Impl::save_with_libzip(int fd, const std::filesystem::path& target) const {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) raise_file_error(target, zip_reason(&error));
  zip_t* out = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!out) {
    zip_source_free(buffer);
    raise_file_error(target, zip_reason(&error));
  }
  zip_source_keep(buffer);  // its content is read after the archive is closed
  auto give_up = [&](std::string reason) {
    zip_discard(out);
    zip_source_free(buffer);
    raise_file_error(target, reason);
  };
  for (const Entry& e : entries) {
    zip_source_t* src = nullptr;
    if (e.data) {
      // libzip frees this copy once the archive is written.
      void* copy = std::malloc(e.data->size() ? e.data->size() : 1);
      if (!copy) give_up(system_reason(ENOMEM));
      std::memcpy(copy, e.data->data(), e.data->size());
      src = zip_source_buffer(out, copy, e.data->size(), 1);
      if (!src) std::free(copy);
    } else {
      // The whole entry with start 0 and length -1: copied compressed as is.
      src = zip_source_zip(out, archive, e.index, 0, 0, -1);
    }
    if (!src) give_up(zip_reason(zip_get_error(out)));
    const zip_int64_t idx = zip_file_add(out, e.name.c_str(), src, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(src);
      give_up(zip_reason(zip_get_error(out)));
    }
    if (e.data) {
      zip_set_file_compression(out, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 6);
      zip_file_set_dostime(out, static_cast<zip_uint64_t>(idx), fixed_dos_time, fixed_dos_date, 0);
    }
  }
  if (zip_close(out) != 0) give_up(zip_reason(zip_get_error(out)));

  std::string archive_bytes;
  zip_stat_t st;
  if (zip_source_stat(buffer, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(buffer) != 0) {
    zip_source_free(buffer);
    raise_file_error(target, "无法生成 zip 包");
  }
  archive_bytes.resize(static_cast<std::size_t>(st.size));
  const zip_int64_t got = zip_source_read(buffer, archive_bytes.data(), archive_bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  if (got != static_cast<zip_int64_t>(archive_bytes.size())) raise_file_error(target, "无法生成 zip 包");
  if (const int e = write_all(fd, archive_bytes)) raise_file_error(target, system_reason(e));
}

}  // namespace ooxml
