#pragma once
// formdesk's own folder under the user's cache ($XDG_CACHE_HOME/formdesk,
// else ~/.cache/formdesk): the warm office's profile and the folders a PDF
// is made in. A work folder carries the number of the process that made
// it, so one left behind by a killed formdesk is recognised and removed at
// the next start.

#include <filesystem>

namespace office {

// Made (mode 0700) when missing; raises an AutomationError when it cannot be.
std::filesystem::path cache_folder();

// Removes the work folders whose process has ended.
void remove_stale_work_folders();

// A fresh folder of its own under the cache folder, removed with it.
class WorkFolder {
 public:
  WorkFolder();
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace office
