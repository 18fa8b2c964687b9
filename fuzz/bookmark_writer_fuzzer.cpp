// The bookmark writer: any main part, every bookmark (and the first cell of
// the first tables) written with every awkward text. Writing never breaks
// the tree: the part as written opens again.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::write_round(
      data, size,
      [](document::Document& doc) {
        std::vector<text::Text> names = doc.bookmark_names();
        for (int t = 1; t <= doc.table_count() && t <= 2; ++t) names.insert(names.begin(), u"table " + text::Text(1, u'0' + t));
        return names;
      },
      [](document::Document& doc, const text::Text& name, const text::Text& text) {
        if (name.starts_with(u"table ")) {
          const int t = name.back() - u'0';
          doc.set_cell_text(t, 1, 1, text);
          doc.cell_text(t, 1, 1);
        } else {
          doc.set_bookmark_text(name, text);
          doc.bookmark_text(name);
        }
      });
  return 0;
}
