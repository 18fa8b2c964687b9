#pragma once
// Writer 7.4 writes a bookmark whose range spans paragraphs of a control it
// keeps on a paragraph (the form's free-text areas) as several starts of
// one name and a single end: the docx model would read only from the last
// start. Such a bookmark becomes one again, from its first start to its
// last end, in the .docx Writer wrote.

#include <filesystem>

namespace writer {

// Rewrites the main part of `docx` when it holds split bookmarks.
void join_split_bookmarks(const std::filesystem::path& docx);

}  // namespace writer
