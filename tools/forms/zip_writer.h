#pragma once
// Writes a zip package from named parts (libzip), all at once.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace formgen {

// parts: (entry name without leading "/", bytes). Raises std::runtime_error
// naming the file when it cannot be written.
void write_zip(const std::filesystem::path& file,
               const std::vector<std::pair<std::string, std::string>>& parts);

}  // namespace formgen
