#pragma once
// Reads one value of a deployment settings file ("key = value" lines, '#'
// comments). The value is never printed: a missing key names the file and
// the key only.

#include <string>

namespace refdb_tool {

std::string read_setting(const std::string& ini_path, const std::string& key);

}  // namespace refdb_tool
