#include "host/app/recovery_copy.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include <QCryptographicHash>

#include "host/bindings/template_mark.h"
#include "host/script/installation.h"
#include "platform/automation/error.h"

namespace host {

namespace fs = std::filesystem;

namespace {

// One name per form, whatever the form's name is: a hash of its path.
std::string form_key(const fs::path& form) {
  return QCryptographicHash::hash(QByteArray::fromStdString(form.string()), QCryptographicHash::Sha256)
      .toHex()
      .left(32)
      .toStdString();
}

// A session beside the lock adds its process: <key>-<pid>.docx.
constexpr char beside_lock_mark = '-';

// The template mark of a form: its edition and its form version.
std::pair<std::optional<text::Text>, std::optional<text::Text>> mark_of(const document::Document& doc) {
  return {doc.custom_property(text::from_utf8(bindings::edition_property)),
          doc.custom_property(text::from_utf8(bindings::form_version_property))};
}

bool process_is_gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

RecoveryCopy::RecoveryCopy(const fs::path& form, Owner owner, fs::path file)
    : form_(form), owner_(owner), file_(std::move(file)) {}

RecoveryCopy::RecoveryCopy(const fs::path& form, Owner owner)
    : RecoveryCopy(form, owner,
                   folder() / (form_key(form) +
                               (owner == Owner::beside_lock ? beside_lock_mark + std::to_string(::getpid()) : "") +
                               ".docx")) {}

RecoveryCopy RecoveryCopy::for_session(const document::Document& doc) {
  const auto& read_only = doc.read_only();
  const bool locked = read_only && read_only->kind == document::ReadOnlyReason::Kind::locked;
  return RecoveryCopy(doc.full_name(), locked ? Owner::beside_lock : Owner::editing);
}

std::vector<RecoveryCopy> RecoveryCopy::left_beside_lock(const fs::path& form) {
  const std::string prefix = form_key(form) + beside_lock_mark;
  std::vector<std::pair<fs::file_time_type, RecoveryCopy>> left;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder(), ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(".docx")) continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 5);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) continue;
    if (!process_is_gone(static_cast<pid_t>(std::stol(digits)))) continue;
    std::error_code time_ec;
    const auto written = entry.last_write_time(time_ec);
    if (!time_ec) left.emplace_back(written, RecoveryCopy(form, Owner::beside_lock, entry.path()));
  }
  std::sort(left.begin(), left.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<RecoveryCopy> copies;
  for (auto& [written, copy] : left) copies.push_back(std::move(copy));
  return copies;
}

fs::path RecoveryCopy::folder() { return user_state_folder() / "recovery"; }

bool RecoveryCopy::exists() const {
  std::error_code ec;
  return fs::is_regular_file(file_, ec);
}

bool RecoveryCopy::belongs_to(const document::Document& form) const {
  struct ::stat st {};
  if (::lstat(file_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) return false;
  try {
    const auto copy = document::Document::open(file_);
    const bool same_form = mark_of(*copy) == mark_of(form);
    copy->close();
    return same_form;
  } catch (const automation::AutomationError&) {
    return false;  // not a form at all
  }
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
