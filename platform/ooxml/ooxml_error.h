#pragma once
// The errors of the package layer, as automation errors whose Chinese
// description names the file and, where it matters, the part.

#include <filesystem>
#include <string_view>

namespace ooxml {

// error::file_error: the file cannot be opened, read or written.
[[noreturn]] void raise_file_error(const std::filesystem::path& file, std::string_view reason_utf8);
// error::not_a_document: the file is not a usable .docx package.
[[noreturn]] void raise_not_a_document(const std::filesystem::path& file,
                                       std::string_view part, std::string_view reason_utf8);
// A short Chinese reason for an errno value (disk full, no permission, ...).
std::string system_reason(int errno_value);

}  // namespace ooxml
