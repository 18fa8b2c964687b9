#pragma once
// A connection text: "key=value;key=value;...". Keys are compared without
// case and without surrounding spaces; a value runs to the next ';' and may
// itself hold '='. A value in braces ("driver={PostgreSQL Unicode}") may hold
// ';' too; the braces are not part of the value.

#include <optional>
#include <vector>

#include "platform/text/text.h"

namespace data {

struct ConnectionPart {
  text::Text key;    // as written, spaces trimmed
  text::Text value;  // spaces trimmed, braces removed
};

class ConnectionText {
 public:
  explicit ConnectionText(text::TextView source);

  // The value of the first part whose key matches one of `keys`.
  std::optional<text::Text> value(std::initializer_list<text::TextView> keys) const;
  const std::vector<ConnectionPart>& parts() const { return parts_; }

  // Every value a driver message must never repeat: passwords and keys.
  std::vector<text::Text> secrets() const;

 private:
  std::vector<ConnectionPart> parts_;
};

bool same_key(text::TextView a, text::TextView b);

// `message` with every non-empty secret replaced by "***".
text::Text scrub(text::TextView message, const std::vector<text::Text>& secrets);

}  // namespace data
