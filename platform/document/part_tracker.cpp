#include "platform/document/part_tracker.h"

#include "platform/ooxml/xml_part.h"

namespace document {

void PartTracker::before_change() {
  if (!needs_writing() && !disk_known_) {
    disk_ = bytes();
    disk_known_ = true;
  }
  ++revision_;
}

std::shared_ptr<const std::string> PartTracker::bytes() const {
  if (!exists_) return nullptr;
  if (cached_revision_ != revision_ || !cached_) {
    // Unchanged bytes keep their string, so versions share them.
    std::string now = ooxml::serialize_xml_part(*xml_);
    if (!cached_ || *cached_ != now) cached_ = std::make_shared<const std::string>(std::move(now));
    cached_revision_ = revision_;
  }
  return cached_;
}

bool PartTracker::differs_from_disk() const {
  if (!needs_writing()) return false;
  const std::shared_ptr<const std::string> now = bytes();
  if (!now || !disk_) return now != disk_;
  return now != disk_ && *now != *disk_;
}

void PartTracker::written() {
  if (!needs_writing()) return;
  disk_ = bytes();
  disk_known_ = true;
  written_revision_ = revision_;
}

void PartTracker::loaded_as(std::shared_ptr<const std::string> bytes) {
  if (!bytes || needs_writing()) return;
  disk_ = bytes;
  disk_known_ = true;
  cached_ = std::move(bytes);
  cached_revision_ = revision_;
}

void PartTracker::replaced(std::shared_ptr<const std::string> bytes) {
  exists_ = bytes != nullptr;
  cached_ = std::move(bytes);
  cached_revision_ = revision_;
}

}  // namespace document
