#pragma once
// Undo and redo of the user's changes to the form: a dialog's commit or
// clear, a tick, a free-text edit, a pick. After each such step the
// document's changed parts are kept as a version; undo puts the version
// before back exactly (the parts' bytes as they were), redo the one after.
// Parts a version shares with the one before are held once.

#include <cstddef>
#include <vector>

#include "platform/document/document.h"

namespace host {

class UndoHistory {
 public:
  explicit UndoHistory(std::size_t limit = 100) : limit_(limit) {}

  // Starts afresh at the document as it now is.
  void reset(const document::Document& doc);
  void clear();
  // After a user step: keeps the document's parts as the newest version
  // when they changed (and forgets what could be redone). True when kept.
  bool record(const document::Document& doc);

  bool can_undo() const { return current_ > 0; }
  bool can_redo() const { return current_ + 1 < versions_.size(); }
  // Errors are AutomationErrors; the document then stays as it was.
  void undo(document::Document& doc);
  void redo(document::Document& doc);

 private:
  std::vector<document::PartsVersion> versions_;
  std::size_t current_ = 0;  // the version the document is at
  std::size_t limit_;
};

}  // namespace host
