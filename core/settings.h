#pragma once
// The edition's deployment settings: <library folder>/<Kelvane|Tavrin>.ini,
// installed beside the library. Lines are "key = value"; lines starting
// with '#' are comments; blank lines are ignored.
//
// The file is read at first use. A missing or unreadable file or a line
// that is not "key = value" fails every access; a missing key or a value of
// the wrong form fails the access to that key. Failures are
// AutomationError(error::settings) naming the file and the key, never the
// value. No value is ever logged or shown.

#include <filesystem>
#include <map>
#include <string>

#include "platform/text/text.h"

namespace core {

class Settings {
 public:
  // Reads and parses `file`; raises error::settings as described above.
  static Settings load(const std::filesystem::path& file);

  const text::Text& protection_password() const;  // six ASCII letters
  const text::Text& completion_code() const;      // eleven lowercase letters
  const text::Text& refdb_password() const;       // 17 lowercase letters and digits
  const text::Text& testdb_password() const;      // four digits
  const text::Text& server_driver() const;        // ODBC driver name, not empty
  const text::Text& server_name() const;          // host, not empty
  const text::Text& server_port() const;          // 1 to 5 digits
  const text::Text& server_database() const;      // not empty
  const text::Text& server_login() const;         // 18 of A-Z, 0-9, _
  const text::Text& server_password() const;      // 18 of A-Z, 0-9, _

  const std::filesystem::path& file() const { return file_; }

 private:
  enum class Form { letters6, lower11, lower_digits17, digits4, upper_digits18, not_empty, port };
  const text::Text& value(const char* key, Form form) const;

  std::filesystem::path file_;
  std::map<std::string, text::Text> values_;
};

// This edition's settings, read from settings_file() at first use and kept
// once read successfully.
const Settings& settings();
std::filesystem::path settings_file();

// The folder this library lies in (absolute, no trailing separator), found
// from the library's own address. The databases and settings lie there.
std::filesystem::path library_folder();
// The library file itself (absolute).
std::filesystem::path library_path();

// For tests linking the edition statically: where library_folder() points
// from now on (the settings are read afresh). An empty path restores the
// library's own folder.
void set_library_folder_for_tests(const std::filesystem::path& folder);

}  // namespace core
