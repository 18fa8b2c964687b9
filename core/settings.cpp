#include "core/settings.h"

#include <dlfcn.h>

#include <optional>
#include <sstream>

#include "core/edition.h"
#include "platform/automation/error.h"
#include "platform/ooxml/regular_file.h"

namespace core {

namespace fs = std::filesystem;
using text::Text;

namespace {

constexpr std::size_t max_settings_file = std::size_t(1) << 20;

[[noreturn]] void fail(const fs::path& file, const std::string& what) {
  automation::raise(automation::error::settings, "部署设置 " + file.string() + ": " + what);
}

std::string trim_ascii(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool all_of(const Text& v, bool (*ok)(char16_t)) {
  for (char16_t c : v)
    if (!ok(c)) return false;
  return true;
}

bool lower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool letter(char16_t c) { return lower(c) || (c >= u'A' && c <= u'Z'); }
bool lower_or_digit(char16_t c) { return lower(c) || digit(c); }
bool upper_digit_underscore(char16_t c) { return (c >= u'A' && c <= u'Z') || digit(c) || c == u'_'; }

fs::path& folder_for_tests() {
  static fs::path folder;
  return folder;
}

std::optional<Settings>& cached() {
  static std::optional<Settings> settings;
  return settings;
}

// A file that cannot be read (missing, a folder, no permission, a read
// error) fails with what went wrong, never as if it were empty.
std::string read_settings_file(const fs::path& file) {
  try {
    return ooxml::read_regular_file(file, max_settings_file);
  } catch (const automation::AutomationError& e) {
    fail(file, text::to_utf8(e.description()));
  }
}

}  // namespace

Settings Settings::load(const fs::path& file) {
  std::istringstream in(read_settings_file(file));
  Settings s;
  s.file_ = file;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 byte-order mark
    const std::string t = trim_ascii(line);
    if (t.empty() || t[0] == '#') continue;
    // The line itself is never quoted back: it may hold a secret.
    const auto eq = t.find('=');
    if (eq == std::string::npos) fail(file, "第 " + std::to_string(number) + " 行不是“键 = 值”的形式");
    const std::string key = trim_ascii(t.substr(0, eq));
    if (key.empty()) fail(file, "第 " + std::to_string(number) + " 行缺少键名");
    if (s.values_.count(key)) fail(file, "键 " + key + " 重复出现 (第 " + std::to_string(number) + " 行)");
    s.values_[key] = text::from_utf8(trim_ascii(t.substr(eq + 1)));
  }
  return s;
}

const Text& Settings::value(const char* key, Form form) const {
  auto it = values_.find(key);
  if (it == values_.end()) fail(file_, "缺少键 " + std::string(key));
  const Text& v = it->second;
  bool ok = false;
  const char* expected = "";
  switch (form) {
    case Form::letters6: ok = v.size() == 6 && all_of(v, letter); expected = "六个 ASCII 字母"; break;
    case Form::lower11: ok = v.size() == 11 && all_of(v, lower); expected = "十一个小写字母"; break;
    case Form::lower_digits17:
      ok = v.size() == 17 && all_of(v, lower_or_digit);
      expected = "17 个小写字母或数字";
      break;
    case Form::digits4: ok = v.size() == 4 && all_of(v, digit); expected = "四位数字"; break;
    case Form::upper_digits18:
      ok = v.size() == 18 && all_of(v, upper_digit_underscore);
      expected = "18 个大写字母、数字或下划线";
      break;
    case Form::not_empty: ok = !v.empty(); expected = "非空文本"; break;
    case Form::port: ok = !v.empty() && v.size() <= 5 && all_of(v, digit); expected = "端口号"; break;
  }
  if (!ok) fail(file_, "键 " + std::string(key) + " 的值格式不正确 (应为" + expected + ")");
  return v;
}

const Text& Settings::protection_password() const { return value("protection_password", Form::letters6); }
const Text& Settings::completion_code() const { return value("completion_code", Form::lower11); }
const Text& Settings::refdb_password() const { return value("refdb_password", Form::lower_digits17); }
const Text& Settings::testdb_password() const { return value("testdb_password", Form::digits4); }
const Text& Settings::server_driver() const { return value("server_driver", Form::not_empty); }
const Text& Settings::server_name() const { return value("server_name", Form::not_empty); }
const Text& Settings::server_port() const { return value("server_port", Form::port); }
const Text& Settings::server_database() const { return value("server_database", Form::not_empty); }
const Text& Settings::server_login() const { return value("server_login", Form::upper_digits18); }
const Text& Settings::server_password() const { return value("server_password", Form::upper_digits18); }

fs::path settings_file() { return library_folder() / (text::to_utf8(edition().library_name) + ".ini"); }

const Settings& settings() {
  auto& s = cached();
  if (!s) s = Settings::load(settings_file());
  return *s;
}

fs::path library_path() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&library_path), &info) == 0 || !info.dli_fname)
    automation::raise(automation::error::settings, "无法确定本库所在的位置");
  std::error_code ec;
  fs::path p = fs::canonical(info.dli_fname, ec);
  return ec ? fs::absolute(info.dli_fname) : p;
}

fs::path library_folder() {
  if (!folder_for_tests().empty()) return folder_for_tests();
  return library_path().parent_path();
}

void set_library_folder_for_tests(const fs::path& folder) {
  folder_for_tests() = folder.empty() ? fs::path() : fs::absolute(folder);
  cached().reset();
}

}  // namespace core
