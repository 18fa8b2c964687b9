#pragma once
// Reads one value of a sample deployment settings file ("key = value").

#include <fstream>
#include <string>

namespace test_support {

inline std::string sample_setting(const std::string& ini, const std::string& key) {
  std::ifstream in(ini);
  std::string line;
  auto strip = [](std::string s) {
    const auto b = s.find_first_not_of(" \t\r");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
  };
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
    if (strip(line.substr(0, eq)) == key) return strip(line.substr(eq + 1));
  }
  return {};
}

}  // namespace test_support
