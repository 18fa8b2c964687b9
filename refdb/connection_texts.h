#pragma once
// The connection texts of the three databases, in the shape the form's
// macros know, with our provider and driver names:
//   reference  "Provider = SQLCipher;Data Source=<folder>/<file>;User ID=Admin;Password=<pwd>"
//   test       "dbq=<folder>/测试库.dat;driver={SQLCipher};uid=admin;pwd=<pwd>;"
//   server     "driver={<driver>};server=<name>;port=<port>;uid=<login>;pwd=<password>;database=<db>"
// A value that would end its part early (a ';', a brace, outer spaces) is
// written in braces, so no value can add parts of its own.

#include <filesystem>

#include "platform/text/text.h"

namespace core {
class Settings;
}

namespace refdb {

inline constexpr char16_t reference_file_name[] = u"Info_DB.dat";
inline constexpr char16_t reference_user[] = u"admin";
inline constexpr char16_t test_file_name[] = u"测试库.dat";

// The folder as text with exactly one separator at its end.
text::Text folder_with_separator(const std::filesystem::path& folder);

// `value` as a connection-text value: as it is, or in braces when needed.
text::Text connection_value(text::TextView value);

text::Text reference_connection_text(const std::filesystem::path& folder, text::TextView file, text::TextView password);
text::Text test_connection_text(const std::filesystem::path& folder, text::TextView password);
text::Text server_connection_text(const core::Settings& settings);

}  // namespace refdb
