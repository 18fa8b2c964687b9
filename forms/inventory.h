#pragma once
// The names each edition's form must hold because the system reads or
// writes them: bookmarks (value bookmarks and way-points), labels (plain-text
// content controls) and check boxes. Collected per section, from what the
// dialogs, the completeness check, the picker and the final copy use.

#include <set>

#include "platform/text/text.h"

namespace forms {

enum class Edition { special, general };

struct Inventory {
  std::set<text::Text> bookmarks;
  std::set<text::Text> labels;
  std::set<text::Text> checkboxes;
};

Inventory inventory(Edition edition);

}  // namespace forms
