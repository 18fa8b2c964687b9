#pragma once
// Replacing a file so that a failure never damages it: the new content is
// written to a temporary file in the same folder, flushed to disk, and
// renamed over the target. Whatever goes wrong, the target keeps its old
// content and an error::file_error naming it is raised.

#include <filesystem>
#include <functional>

namespace ooxml {

// Whether the new content is flushed to disk before the rename. Only a file
// that is written again, and flushed, right after may leave it to the
// system (the final copy's first copy, which its conversion saves at once).
enum class Flush { to_disk, left_to_the_system };

// `write` creates the temporary file at the path it is given (any existing
// file there may be replaced). A read-only target is refused, as a word
// processor refuses to save over it.
void replace_file_atomically(const std::filesystem::path& target,
                             const std::function<void(const std::filesystem::path& temp)>& write,
                             Flush flush = Flush::to_disk);

}  // namespace ooxml
