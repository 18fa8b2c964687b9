#pragma once
// The database files the library opens lie in its own folder. A name that
// comes from a caller (Conn_Access's dbname) may only be a plain file name
// there: no separator, no "..", and resolving it, symbolic links included,
// must not lead out of the folder.

#include <filesystem>

#include "platform/text/text.h"

namespace refdb {

// folder/name, or an AutomationError(error::database) saying the name is not
// a file of the folder. A file that does not exist passes: opening it then
// fails as a missing database does.
std::filesystem::path library_file(const std::filesystem::path& folder, text::TextView name);

}  // namespace refdb
