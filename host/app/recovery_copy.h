#pragma once
// The recovery copy of one form: the form as the window holds it, written
// a moment after each change (atomically, beside the user's data in
// $XDG_STATE_HOME/formdesk/recovery/), so a crash loses none of what was
// ticked, picked or typed. It is offered when the same form is opened
// again and removed after a normal save or close.
//
// The form's own copy belongs to the session that holds the form's lock
// (whoever held it before is gone, so its copy is offered). A session that
// opened the form while another program, another formdesk among them,
// holds the lock keeps a copy of its own, named by its process, so two
// sessions never overwrite, offer or remove each other's; such a copy is
// offered once its process is gone.

#include <filesystem>
#include <vector>

#include "platform/document/document.h"

namespace host {

class RecoveryCopy {
 public:
  enum class Owner {
    editing,      // the session that holds the form's lock
    beside_lock,  // a session on a form another program holds
  };

  // The copy of the form at `form` (an absolute path) that a session of
  // this process keeps as `owner`.
  explicit RecoveryCopy(const std::filesystem::path& form, Owner owner = Owner::editing);
  // The copy a session on `doc`, as it is opened now, keeps.
  static RecoveryCopy for_session(const document::Document& doc);
  // The copies of `form` that sessions beside its lock left when their
  // process ended without removing them; the newest first.
  static std::vector<RecoveryCopy> left_beside_lock(const std::filesystem::path& form);

  // The folder of all recovery copies, made private to the user on first write.
  static std::filesystem::path folder();
  const std::filesystem::path& file() const { return file_; }
  Owner owner() const { return owner_; }

  bool exists() const;
  // The copy is there and may be offered for `form`: a file of this user's
  // own (never a link), with the same edition mark as the form (a copy of
  // another form under this form's name is not this form's). Its name
  // already says it is the copy of the form at this path.
  bool belongs_to(const document::Document& form) const;
  // The form on disk was changed after the copy was written.
  bool older_than_form() const;
  // Writes what `doc` holds in memory; the form's own file is not touched.
  // Errors are AutomationErrors.
  void write(document::Document& doc) const;
  // The copy's parts, to put into the form.
  document::PartsVersion read() const;
  void remove() const;

 private:
  RecoveryCopy(const std::filesystem::path& form, Owner owner, std::filesystem::path file);

  std::filesystem::path form_;
  Owner owner_;
  std::filesystem::path file_;
};

}  // namespace host
