/*
 * Makes uniquely named folders with mkdtemp and removes them with their contents. An empty path
 * stands for "no folder" from the failed call through to the destructor.
 */
#include "writer/private_folder.h"

#include <stdlib.h>

#include "platform/automation/error.h"

namespace writer {

std::filesystem::path try_make_private_folder(const std::filesystem::path& in, const std::string& name_start) {
  std::string pattern = (in / (name_start + "XXXXXX")).string();
  // mkdtemp replaces the six X in place, so it needs a writable buffer, and pattern then holds the
  // real name.
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

std::filesystem::path make_private_folder(const char* prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  const std::string name_start = std::string(prefix) + "-";
  std::filesystem::path made = try_make_private_folder(base, name_start);
  if (made.empty())
    automation::raise(automation::error::not_available,
                      "无法为 Writer 建立临时文件夹（" + (base / (name_start + "XXXXXX")).string() + "）");
  return made;
}

PrivateFolder::~PrivateFolder() {
  if (path_.empty()) return;
  // With an error_code a failed removal does not throw, which inside a destructor would end the
  // process.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace writer
