#pragma once
// One version of the parts a document's edits change: the main part, the
// settings (which hold the protection) and the relationships and content
// types that name them, each as the bytes it serializes to. A part the
// document does not have is absent. The bytes are shared, so versions
// kept side by side can hold a part they have in common once.

#include <map>
#include <memory>
#include <string>

namespace document {

struct PartsVersion {
  // By zip entry name ("word/document.xml").
  std::map<std::string, std::shared_ptr<const std::string>> parts;

  // The same bytes in the same parts.
  bool operator==(const PartsVersion& other) const {
    if (parts.size() != other.parts.size()) return false;
    for (auto a = parts.begin(), b = other.parts.begin(); a != parts.end(); ++a, ++b)
      if (a->first != b->first || (a->second != b->second && *a->second != *b->second)) return false;
    return true;
  }
};

}  // namespace document
