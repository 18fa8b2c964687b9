#pragma once
// Writes a zip package from named parts (libzip), all at once.

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace formgen {

// parts: (entry name without leading "/", bytes); the entries named in
// `stored` are stored uncompressed, the others deflated. Raises
// std::runtime_error naming the file when it cannot be written.
void write_zip(const std::filesystem::path& file,
               const std::vector<std::pair<std::string, std::string>>& parts,
               const std::set<std::string>& stored = {});

}  // namespace formgen
