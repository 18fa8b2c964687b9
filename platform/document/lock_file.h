#pragma once
// The edit lock of a document: a file ".~lock.<name>#" beside it, written
// as LibreOffice writes its own, so each program sees the other's lock.
// A name too long for that to fit the limit for one name (LibreOffice makes
// no lock for it) is shortened with a hash (fitted_name.h).
// The file holds one entry, UTF-8, without a line end:
//
//   <display name>,<login>,<host>,<DD.MM.YYYY HH:MM>,<user folder URL>;
//
// A ',', ';' or '\' inside a field is escaped with a '\'. LibreOffice puts
// its author name first (often empty) and its profile folder last; formdesk
// puts the user's full name first and its own data folder last
// (file:///home/u/.local/share/formdesk), which is how one formdesk knows
// another's lock.
//
// A formdesk process holds an flock on its lock file for as long as it has
// the document open; the kernel drops it when the process ends, however it
// ends. So a formdesk lock of this host that nobody holds an flock on was
// left by a process that is gone, and is taken over. A lock of another
// program is never taken over: nothing tells whether its writer still runs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace document {

// Who holds a document's lock, as its lock file says.
struct LockHolder {
  text::Text name;   // display name; may be empty
  text::Text user;   // login name
  text::Text host;
  text::Text since;  // "DD.MM.YYYY HH:MM", the holder's local time
  std::string url;   // the holder's user folder, a file URL

  // The display name, or the login when there is none.
  text::Text who() const { return name.empty() ? user : name; }
};

// The lock file of a document: beside it, under the name it was opened by.
std::filesystem::path lock_file_for(const std::filesystem::path& document);
// One lock file entry and back; nothing when the text is no such entry.
std::string format_lock_entry(const LockHolder& holder);
std::optional<LockHolder> parse_lock_entry(std::string_view entry);
// The user's text for a document somebody else holds locked: who since
// when (`holder`, nothing when the lock file cannot be read), and which
// lock file to delete if nobody is editing it.
text::Text locked_message(const std::filesystem::path& document, const std::optional<LockHolder>& holder);
// This process as a lock holder, stamped now.
LockHolder this_process_as_holder();

// A lock this process holds. Every Document of one process on the same
// file shares it; the lock file goes when the last of them lets go.
class EditLock {
 public:
  struct Attempt {
    std::shared_ptr<EditLock> lock;    // held by this process now, or
    bool held_by_other = false;        // somebody else's lock is in place,
    std::optional<LockHolder> holder;  //   written by them (nothing when unreadable), or
    int error = 0;                     // no lock file can be made here (errno)
  };
  static Attempt acquire(const std::filesystem::path& document);

  ~EditLock();
  EditLock(const EditLock&) = delete;
  EditLock& operator=(const EditLock&) = delete;

  const std::filesystem::path& file() const { return file_; }

 private:
  EditLock(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  std::filesystem::path file_;
  int fd_;  // open on the lock file, holding its flock where the file system has flocks
};

}  // namespace document
