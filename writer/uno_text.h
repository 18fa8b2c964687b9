#pragma once
// Text across the UNO boundary: OUString and Text are both UTF-16.

#include <filesystem>
#include <string>

#include <rtl/ustring.hxx>

#include "platform/text/text.h"

namespace writer {

using rtl::OUString;

inline OUString to_ou(text::TextView s) {
  return OUString(reinterpret_cast<const sal_Unicode*>(s.data()), static_cast<sal_Int32>(s.size()));
}
inline text::Text from_ou(const OUString& s) {
  return text::Text(reinterpret_cast<const char16_t*>(s.getStr()), static_cast<std::size_t>(s.getLength()));
}
OUString to_ou(const std::string& utf8);
std::string to_utf8(const OUString& s);

// A file path as a file:// URL and back.
OUString file_url(const std::filesystem::path& file);

}  // namespace writer
