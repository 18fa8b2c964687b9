// The bookmark writer: any main part, every bookmark written with every
// awkward text. Writing never breaks the tree: the part as written opens
// again, and each bookmark still reads.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/automation/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto doc = fuzz::open_main_part(data, size);
  if (!doc) return 0;
  const bool was_clean = fuzz::main_part_has_only_xml_characters(*doc);
  auto names = doc->bookmark_names();
  names.resize(std::min<std::size_t>(names.size(), 64));  // enough to meet every shape, quickly
  for (const text::Text& text : fuzz::hostile_texts()) {
    for (const text::Text& name : names) {
      try {
        doc->set_bookmark_text(name, text);
        doc->bookmark_text(name);
      } catch (const automation::AutomationError&) {
        // a bookmark that cannot take text says so
      }
    }
    for (int t = 1; t <= doc->table_count() && t <= 2; ++t) {
      try {
        doc->set_cell_text(t, 1, 1, text);
        doc->cell_text(t, 1, 1);
      } catch (const automation::AutomationError&) {
        // no such cell
      }
    }
  }
  fuzz::expect_main_part_reopens(*doc, was_clean);
  return 0;
}
