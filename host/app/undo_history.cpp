#include "host/app/undo_history.h"

namespace host {

void UndoHistory::reset(const document::Document& doc) {
  versions_.assign(1, doc.parts());
  current_ = 0;
}

void UndoHistory::clear() {
  versions_.clear();
  current_ = 0;
}

bool UndoHistory::record(const document::Document& doc) {
  document::PartsVersion now = doc.parts();
  if (versions_.empty()) {
    versions_.push_back(std::move(now));
    return false;
  }
  const document::PartsVersion& last = versions_[current_];
  if (now == last) return false;
  for (auto& [entry, bytes] : now.parts)
    if (const auto same = last.parts.find(entry); same != last.parts.end() && *same->second == *bytes)
      bytes = same->second;
  versions_.resize(current_ + 1);
  versions_.push_back(std::move(now));
  if (versions_.size() > limit_) versions_.erase(versions_.begin());
  current_ = versions_.size() - 1;
  return true;
}

void UndoHistory::undo(document::Document& doc) {
  record(doc);  // a change no step recorded is not lost by going back
  if (!can_undo()) return;
  doc.restore(versions_[current_ - 1]);
  --current_;
}

void UndoHistory::redo(document::Document& doc) {
  if (!can_redo()) return;
  doc.restore(versions_[current_ + 1]);
  ++current_;
}

}  // namespace host
