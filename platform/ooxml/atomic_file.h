#pragma once
// Replacing a file so that a failure or a crash never damages it: the new
// content is written to a temporary file beside it, flushed to disk, and
// renamed over it. Whatever goes wrong, the file keeps its old content and an
// error::file_error naming it is raised.
//
// The temporary is ".~<name>.<random>.tmp" in the folder of the file (the
// name shortened with a hash when that would not fit the file system's
// limit for one name, fitted_name.h). It is created
// O_CREAT|O_EXCL|O_NOFOLLOW, so nothing planted under a guessed name is
// ever written through, with the permissions (and, where allowed, the owner)
// of the file it replaces. While it is written its writer holds an flock on
// it, so a later save can tell a temporary whose writer is gone (killed in
// the middle of a save) from one being written, and removes the former.
//
// A symbolic link at the target is followed only for a document that was
// opened through it: the link stays a link, the file it points to gets the
// new content. A file the program makes anew (a copy, a PDF, a document
// saved under another name) is never written through a link: a link there
// is refused with an error that says so, and one planted after that check
// is replaced by the rename, never followed.
//
// A file with several hard links is refused with an error that says so:
// replacing it would leave the other names with the old content, and
// rewriting it in place could leave it half written.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ooxml {

// Which file a path held when it was read or written: a file replaced,
// rewritten or touched by another program since then has another stamp.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp stamp_of(const struct ::stat& st);

// Writes `target` anew. `write` gets the temporary's open descriptor and
// writes the whole content to it (raising on failure). With `expected`, the
// file on disk must still be the one stamped so (or be gone) when the new
// content is in place to be renamed; otherwise nothing is replaced and
// error::file_error says the file was changed by someone else. Returns the
// stamp of the file now on disk. A read-only target is refused, as a word
// processor refuses to save over it.
//
// `flush`: whether the new content reaches the disk before the rename. Only
// a file that is written again, and flushed, right after may leave it to
// the system (the final copy's first copy, which its conversion saves at
// once).
//
// `links`: what a symbolic link at `target` means (see above).
enum class Flush { to_disk, left_to_the_system };
enum class Links { follow, refuse };
FileStamp replace_file_atomically(const std::filesystem::path& target,
                                  const std::function<void(int fd)>& write,
                                  const std::optional<FileStamp>& expected = std::nullopt,
                                  Flush flush = Flush::to_disk, Links links = Links::refuse);

// `target` replaced as above by a copy of `source` (`expected` and `links`
// as there; by default a link at `target` is refused); a `source` that
// cannot be read raises error::file_error naming it.
FileStamp copy_file_atomically(const std::filesystem::path& source, const std::filesystem::path& target,
                               Flush flush = Flush::to_disk, const std::optional<FileStamp>& expected = std::nullopt,
                               Links links = Links::refuse);

// Gives the file `from` the name `to` in one step, replacing a file of that
// name. A symbolic link at `to` is refused as above (one planted after the
// check is replaced, never followed), and so is a folder.
void rename_file(const std::filesystem::path& from, const std::filesystem::path& to);

// Raises error::file_error naming `target` when it is a symbolic link: the
// check every new file goes through, for callers that want to refuse a name
// before they start.
void refuse_link_at(const std::filesystem::path& target);

// The file a path names once symbolic links are followed; the last link may
// dangle (saving then creates the file it points to).
std::filesystem::path follow_links(const std::filesystem::path& path);

// Removes the files `folder`/<prefix>...<suffix> that belong to this user,
// are regular and that nobody holds an flock on: what a killed process left.
void remove_abandoned_files(const std::filesystem::path& folder, std::string_view prefix,
                            std::string_view suffix);

// Twelve random letters and digits, for names nobody can guess.
std::string random_token();

}  // namespace ooxml
