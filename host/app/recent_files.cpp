#include "host/app/recent_files.h"

#include <QSettings>

namespace host {

namespace {

const char* const key = "recent_files";

void store(const QStringList& files) { QSettings().setValue(key, files); }

}  // namespace

QStringList RecentFiles::files() const { return QSettings().value(key).toStringList().mid(0, kept); }

void RecentFiles::add(const QString& path) {
  QStringList files = this->files();
  files.removeAll(path);
  files.prepend(path);
  store(files.mid(0, kept));
}

void RecentFiles::remove(const QString& path) {
  QStringList files = this->files();
  files.removeAll(path);
  store(files);
}

}  // namespace host
