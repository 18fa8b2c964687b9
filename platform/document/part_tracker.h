#pragma once
// Whether one XML part of an open document differs from the file as last
// written. The part is compared by what it serializes to, not by counting
// its changes: a protection lifted and put back, or a text written twice
// with its old value, leaves the part as it was on disk.
//
// The bytes on disk are taken (serialized) just before the first change
// after opening or saving, so a part that is never changed costs nothing.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace document {

class PartTracker {
 public:
  // `xml` is the parsed part; `exists`: the package holds it.
  PartTracker(const pugi::xml_document* xml, bool exists) : xml_(xml), exists_(exists) {}

  // Call before each change of the XML (creating the part is one).
  void before_change();
  void created() { exists_ = true; }
  bool exists() const { return exists_; }

  // The part as it now is, serialized once per change; null when the part
  // does not exist.
  std::shared_ptr<const std::string> bytes() const;
  // Changed since last written: saving writes it.
  bool needs_writing() const { return revision_ != written_revision_; }
  // Its content (or its existence) differs from the file as last written.
  bool differs_from_disk() const;
  // The file now holds the part as it is.
  void written();
  // The part's bytes when known without serializing it again, else null.
  std::shared_ptr<const std::string> known_bytes() const {
    return exists_ && cached_revision_ == revision_ ? cached_ : nullptr;
  }
  // A part just loaded that is known to serialize to `bytes`, which is
  // also what the file holds of it: neither is serialized again.
  void loaded_as(std::shared_ptr<const std::string> bytes);
  // The XML was replaced by `bytes` (already parsed into it by the caller),
  // or the part went away when `bytes` is null. Call before_change() first.
  void replaced(std::shared_ptr<const std::string> bytes);

 private:
  const pugi::xml_document* xml_;
  bool exists_;
  unsigned revision_ = 0, written_revision_ = 0;
  // What the file holds, once taken: null when the part is not in it.
  bool disk_known_ = false;
  std::shared_ptr<const std::string> disk_;
  mutable unsigned cached_revision_ = ~0u;
  mutable std::shared_ptr<const std::string> cached_;
};

}  // namespace document
