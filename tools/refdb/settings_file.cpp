#include "tools/refdb/settings_file.h"

#include <fstream>
#include <stdexcept>

namespace refdb_tool {

namespace {

std::string strip(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::string read_setting(const std::string& ini_path, const std::string& key) {
  std::ifstream in(ini_path);
  if (!in) throw std::runtime_error(ini_path + ": cannot be read");
  std::string line;
  while (std::getline(in, line)) {
    const std::string s = strip(line);
    if (s.empty() || s[0] == '#' || s[0] == ';') continue;
    const auto eq = s.find('=');
    if (eq != std::string::npos && strip(s.substr(0, eq)) == key) {
      const std::string value = strip(s.substr(eq + 1));
      if (value.empty()) break;
      return value;
    }
  }
  throw std::runtime_error(ini_path + ": setting '" + key + "' is missing or empty");
}

}  // namespace refdb_tool
