#pragma once
// A folder of this process's own (mode 0700) under the system's temporary
// folder, for what Writer writes on our behalf: nobody else can plant a
// file or a link under the names used there.

#include <filesystem>

namespace writer {

// Made anew as <temp>/<prefix>-XXXXXX; raises error::not_available naming
// what it was for when it cannot be.
std::filesystem::path make_private_folder(const char* prefix);

// One, removed with everything in it when it goes.
class PrivateFolder {
 public:
  explicit PrivateFolder(const char* prefix) : path_(make_private_folder(prefix)) {}
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace writer
