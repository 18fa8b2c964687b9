#include "host/app/recovery_copy.h"

#include <QCryptographicHash>

#include "host/script/installation.h"
#include "platform/automation/error.h"

namespace host {

namespace fs = std::filesystem;

// Named by a hash of the form's path: one copy per form, whatever its name.
RecoveryCopy::RecoveryCopy(const fs::path& form)
    : form_(form),
      file_(folder() / (QCryptographicHash::hash(QByteArray::fromStdString(form.string()), QCryptographicHash::Sha256)
                            .toHex()
                            .left(32)
                            .toStdString() +
                        ".docx")) {}

fs::path RecoveryCopy::folder() { return user_state_folder() / "recovery"; }

bool RecoveryCopy::exists() const {
  std::error_code ec;
  return fs::is_regular_file(file_, ec);
}

bool RecoveryCopy::older_than_form() const {
  std::error_code ec1, ec2;
  const auto copy_time = fs::last_write_time(file_, ec1);
  const auto form_time = fs::last_write_time(form_, ec2);
  return !ec1 && !ec2 && form_time > copy_time;
}

void RecoveryCopy::write(document::Document& doc) const {
  std::error_code ec;
  fs::create_directories(file_.parent_path(), ec);
  // What the user typed stays theirs alone.
  if (!ec) fs::permissions(file_.parent_path(), fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec)
    automation::raise(automation::error::file_error,
                      "不能建立恢复副本的文件夹 " + file_.parent_path().string() + "（" + ec.message() + "）");
  doc.write_copy(file_);
}

document::PartsVersion RecoveryCopy::read() const {
  const auto copy = document::Document::open(file_);
  document::PartsVersion parts = copy->parts();
  copy->close();
  return parts;
}

void RecoveryCopy::remove() const {
  std::error_code ec;
  fs::remove(file_, ec);
}

}  // namespace host
