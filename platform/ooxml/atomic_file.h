#pragma once
// Replacing a file so that a failure never damages it: the new content is
// written to a temporary file in the same folder, flushed to disk, and
// renamed over the target. Whatever goes wrong, the target keeps its old
// content and an error::file_error naming it is raised.

#include <filesystem>
#include <functional>

namespace ooxml {

// `write` creates the temporary file at the path it is given (any existing
// file there may be replaced). A read-only target is refused, as a word
// processor refuses to save over it.
void replace_file_atomically(const std::filesystem::path& target,
                             const std::function<void(const std::filesystem::path& temp)>& write);

}  // namespace ooxml
