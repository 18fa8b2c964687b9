// The control writer: any main part, every label captioned with every
// awkward text and every check box ticked and cleared. Writing never breaks
// the tree: the part as written opens again.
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
  auto names = doc->control_names();
  names.resize(std::min<std::size_t>(names.size(), 64));  // enough to meet every shape, quickly
  for (const text::Text& text : fuzz::hostile_texts()) {
    for (const text::Text& name : names) {
      try {
        if (doc->control_kind(name) == document::ControlKind::checkbox) {
          doc->set_checkbox_value(name, !doc->checkbox_value(name));
        } else {
          doc->set_control_caption(name, text);
          doc->control_caption(name);
        }
      } catch (const automation::AutomationError&) {
        // a control that cannot take it says so
      }
    }
  }
  fuzz::expect_main_part_reopens(*doc, was_clean);
  return 0;
}
