// The control writer: any main part, every label captioned with every
// awkward text and every check box ticked and cleared. Writing never breaks
// the tree: the part as written opens again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_round(
      data, size, [](document::Document& doc) { return doc.control_names(); },
      [](document::Document& doc, const text::Text& name, const text::Text& text) {
        if (doc.control_kind(name) == document::ControlKind::checkbox) {
          doc.set_checkbox_value(name, !doc.checkbox_value(name));
        } else {
          doc.set_control_caption(name, text);
          doc.control_caption(name);
        }
      });
  return 0;
}
