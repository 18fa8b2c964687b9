#pragma once
// A folder of this process's own (mode 0700), for what Writer writes on our
// behalf: nobody else can plant a file or a link under the names used
// there.

#include <filesystem>
#include <string>

namespace writer {

// Made anew as <in>/<name_start>XXXXXX; empty when it cannot be.
std::filesystem::path try_make_private_folder(const std::filesystem::path& in, const std::string& name_start);

// Made anew as <temp>/<prefix>-XXXXXX under the system's temporary folder;
// raises error::not_available naming what it was for when it cannot be.
std::filesystem::path make_private_folder(const char* prefix);

// One, removed with everything in it when it goes.
class PrivateFolder {
 public:
  explicit PrivateFolder(const char* prefix) : path_(make_private_folder(prefix)) {}
  // Takes over a folder made by try_make_private_folder (empty: none).
  explicit PrivateFolder(std::filesystem::path made) : path_(std::move(made)) {}
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace writer
