#include "refdb/library_file.h"

#include "platform/data/data_error.h"

namespace refdb {

namespace fs = std::filesystem;

fs::path library_file(const fs::path& folder, text::TextView name) {
  auto refuse = [&]() -> fs::path {
    automation::raise(data::error::database, u"数据库文件名“" + text::Text(name) + u"”无效：只能是“" +
                                                 text::from_utf8(folder.string()) + u"”中的文件名。");
  };
  if (name.empty() || name.find_first_of(u"/\\") != text::TextView::npos ||
      name.find(u"..") != text::TextView::npos || name.find(u'\0') != text::TextView::npos)
    return refuse();
  const fs::path file = folder / text::to_utf8(name);
  std::error_code ec;
  const fs::path real_folder = fs::canonical(folder, ec);
  if (ec) return file;  // no folder, no file: opening fails as a missing file does
  const fs::path real_file = fs::weakly_canonical(file, ec);
  if (ec || real_file.parent_path() != real_folder) return refuse();
  return file;
}

}  // namespace refdb
