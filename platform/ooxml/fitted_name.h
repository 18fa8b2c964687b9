#pragma once
// Names the program makes beside a user's file (its temporaries, its lock
// file) must fit the file system's limit for one name, however long the
// user's own name is.

#include <cstddef>
#include <string>
#include <string_view>

namespace ooxml {

// The longest name, in bytes, of the file systems we write to (NAME_MAX).
inline constexpr std::size_t max_file_name_bytes = 255;

// `name` itself when it has at most `room` bytes; otherwise as much of its
// beginning as fits in whole UTF-8 characters, "~" and sixteen hexadecimal
// digits of a hash of the whole name: `room` bytes at most, and the same
// for the same name in every process, so each finds the other's files.
std::string fitted_name(std::string_view name, std::size_t room);

}  // namespace ooxml
