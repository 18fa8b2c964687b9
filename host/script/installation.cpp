#include "host/script/installation.h"

#include <cstdlib>
#include <random>
#include <string>
#include <system_error>

#include "platform/automation/error.h"
#include "platform/automation/registry.h"

namespace host {

namespace fs = std::filesystem;

Installation Installation::of_this_program() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::current_path() / "formdesk";
  return at(exe.parent_path().parent_path());
}

Installation Installation::at(const fs::path& root) {
  std::error_code ec;
  return Installation{root, fs::is_directory(root / "lib" / "formdesk", ec)};
}

fs::path Installation::edition_library(const char* edition) const {
  const fs::path libraries = installed ? root / "lib" / "formdesk" : root / "lib";
  return libraries / edition / (std::string("lib") + edition + ".so");
}

fs::path Installation::form_template(const char* edition) const {
  const fs::path forms = installed ? root / "share" / "formdesk" / "forms" : root / "forms";
  return forms / (std::string(edition) + ".docx");
}

fs::path Installation::sample_script() const { return root / "share" / "formdesk" / "sample-script.json"; }

namespace {

// An XDG base folder: the variable when it holds an absolute path, else its
// default under the home folder.
fs::path xdg_folder(const char* variable, const char* default_under_home) {
  const char* value = std::getenv(variable);
  if (value && *value && fs::path(value).is_absolute()) return value;
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / default_under_home;
}

}  // namespace

fs::path user_forms_folder() { return xdg_folder("XDG_DATA_HOME", ".local/share") / "formdesk" / "forms"; }

fs::path user_state_folder() { return xdg_folder("XDG_STATE_HOME", ".local/state") / "formdesk"; }

namespace {

[[noreturn]] void file_error(const std::string& what, const fs::path& file, const std::error_code& ec) {
  automation::raise(automation::error::file_error, what + "：" + file.string() + "（" + ec.message() + "）");
}

// The template copied to `target` (its folder made), writable by the user.
void copy_template(const fs::path& source, const fs::path& target) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec))
    automation::raise(automation::error::file_error, "找不到表单模板：" + source.string());
  fs::create_directories(target.parent_path(), ec);
  if (ec) file_error("不能创建文件夹", target.parent_path(), ec);
  // Copy beside, then rename: a half-written copy never looks like the form.
  const fs::path partial = target.string() + ".partial";
  fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec);
  if (ec) file_error("不能复制表单模板", partial, ec);
  fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  fs::rename(partial, target, ec);
  if (ec) file_error("不能复制表单模板", target, ec);
}

}  // namespace

fs::path new_form_from_template(const Installation& installation, const char* edition, const fs::path& folder,
                                const std::string& stem) {
  std::error_code ec;
  fs::path target = folder / (stem + ".docx");
  for (int n = 2; fs::exists(target, ec); ++n) target = folder / (stem + " (" + std::to_string(n) + ").docx");
  copy_template(installation.form_template(edition), target);
  return target;
}

fs::path scratch_copy(const fs::path& file) {
  std::error_code ec;
  std::random_device random;
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path folder = fs::temp_directory_path() / ("formdesk-" + std::to_string(random()));
    if (!fs::create_directory(folder, ec)) continue;
    const fs::path target = folder / file.filename();
    fs::copy_file(file, target, ec);
    if (ec) file_error("不能复制文件", file, ec);
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return target;
  }
  automation::raise(automation::error::file_error, "不能创建临时文件夹：" + fs::temp_directory_path().string());
}

}  // namespace host

namespace host {

namespace {

struct EditionClass {
  const char* library;
  const char16_t* progid;
};
constexpr EditionClass edition_classes[] = {
    {"Kelvane", u"Brenlow.Tavrin"},
    {"Tavrin", u"Quendal.Tavrin"},
};

// Registered (for this user, or system-wide by an installed package), the
// library it names is still there, and its type library says which members
// a form may bind (one written by an older build does not, and would refuse
// every click).
bool usable_registration(text::TextView progid) {
  const auto entry = automation::find_registered_class(progid);
  std::error_code ec;
  if (!entry || !fs::is_regular_file(fs::path(text::to_utf8(entry->server)), ec)) return false;
  const auto info = automation::registered_interface(progid);
  if (!info) return false;
  for (const automation::Member& m : info->members)
    if (m.bindable) return true;
  return false;
}

}  // namespace

std::string register_editions_if_needed(const Installation& installation) {
  std::string problems;
  for (const EditionClass& edition : edition_classes) {
    try {
      if (usable_registration(edition.progid)) continue;
      const fs::path library = installation.edition_library(edition.library);
      std::error_code ec;
      if (!fs::is_regular_file(library, ec)) {
        problems += "找不到 " + library.string() + "，没有注册 " + text::to_utf8(edition.progid) + "\n";
        continue;
      }
      automation::register_server(library);
    } catch (const automation::AutomationError& e) {
      problems += std::string(e.what()) + "\n";
    }
  }
  if (!problems.empty()) problems.pop_back();
  return problems;
}

}  // namespace host
