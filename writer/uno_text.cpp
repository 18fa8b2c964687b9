/*
 * Converts UTF-8 strings to and from UNO's UTF-16, and file paths to URLs.
 */
#include "writer/uno_text.h"

#include <osl/file.hxx>

#include "platform/automation/error.h"

namespace writer {

// The UTF-16 argument picks the inline overload, so this does not recurse.
OUString to_ou(const std::string& utf8) { return to_ou(text::from_utf8(utf8)); }
std::string to_utf8(const OUString& s) { return text::to_utf8(from_ou(s)); }

OUString file_url(const std::filesystem::path& file) {
  OUString url;
  // A relative path is resolved against the current directory first.
  if (osl::FileBase::getFileURLFromSystemPath(to_ou(std::filesystem::absolute(file).string()), url) !=
      osl::FileBase::E_None)
    automation::raise(automation::error::file_error, "文件名无效：“" + file.string() + "”");
  return url;
}

}  // namespace writer
