#include "tools/forms/zip_writer.h"

#include <stdexcept>

#include <zip.h>

namespace formgen {

void write_zip(const std::filesystem::path& file,
               const std::vector<std::pair<std::string, std::string>>& parts,
               const std::set<std::string>& stored) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, error);
    std::string what = file.string() + ": " + zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw std::runtime_error(what);
  }
  for (auto& [name, bytes] : parts) {
    // libzip reads the buffer at zip_close, so the parts must outlive it:
    // they do, the caller's vector is alive until we return.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0 || (stored.count(name) && zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) < 0)) {
      if (source && index < 0) zip_source_free(source);
      std::string what = file.string() + ": " + name + ": " + zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error(what);
    }
  }
  if (zip_close(archive) < 0) {
    std::string what = file.string() + ": " + zip_strerror(archive);
    zip_discard(archive);
    throw std::runtime_error(what);
  }
}

}  // namespace formgen
