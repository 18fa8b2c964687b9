#include "writer/private_folder.h"

#include <stdlib.h>

#include <string>

#include "platform/automation/error.h"

namespace writer {

std::filesystem::path make_private_folder(const char* prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data()))
    automation::raise(automation::error::not_available, "无法为 Writer 建立临时文件夹（" + pattern + "）");
  return pattern;
}

PrivateFolder::~PrivateFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace writer
