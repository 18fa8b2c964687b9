#pragma once
// The recovery copy of one form: the form as the window holds it, written
// a moment after each change (atomically, beside the user's data in
// $XDG_STATE_HOME/formdesk/recovery/), so a crash loses none of what was
// ticked, picked or typed. It is offered when the same form is opened
// again and removed after a normal save or close.

#include <filesystem>

#include "platform/document/document.h"

namespace host {

class RecoveryCopy {
 public:
  // The copy of the form at `form` (an absolute path).
  explicit RecoveryCopy(const std::filesystem::path& form);

  // The folder of all recovery copies, made private to the user on first write.
  static std::filesystem::path folder();
  const std::filesystem::path& file() const { return file_; }

  bool exists() const;
  // The form on disk was changed after the copy was written.
  bool older_than_form() const;
  // Writes what `doc` holds in memory; the form's own file is not touched.
  // Errors are AutomationErrors.
  void write(document::Document& doc) const;
  // The copy's parts, to put into the form.
  document::PartsVersion read() const;
  void remove() const;

 private:
  std::filesystem::path form_, file_;
};

}  // namespace host
