#pragma once
// The file URL LibreOffice takes for a local path (its profile folder):
// every byte but a few safe ASCII ones percent-encoded.

#include <filesystem>
#include <string>

namespace office {

std::string file_url(const std::filesystem::path& path);

}  // namespace office
