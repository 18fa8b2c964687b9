#pragma once
// The forms opened last, newest first, kept with QSettings so the File
// menu offers them in the next run too.

#include <QString>
#include <QStringList>

namespace host {

class RecentFiles {
 public:
  static constexpr int kept = 8;

  QStringList files() const;
  // Puts `path` first (once), keeping the newest eight.
  void add(const QString& path);
  void remove(const QString& path);
};

}  // namespace host
