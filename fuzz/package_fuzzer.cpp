// The package reader: any bytes as a .docx. What opens must read through
// every operation the form uses, and saving it must give back the same parts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/automation/error.h"

namespace {

void read_everything(document::Document& doc) {
  for (const text::Text& name : doc.bookmark_names()) doc.bookmark_text(name);
  for (const text::Text& name : doc.control_names()) {
    if (doc.control_kind(name) == document::ControlKind::checkbox) doc.checkbox_value(name);
    else doc.control_caption(name);
  }
  for (int t = 1; t <= doc.table_count() && t <= 4; ++t)
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 4; ++c) {
        try {
          doc.cell_text(t, r, c);
        } catch (const automation::AutomationError&) {
          // no such cell
        }
      }
  doc.protection_type();
  doc.custom_part("/formdesk/bindings.xml");
}

// Every part that reads from `before` reads the same from the package as saved.
void expect_saved_package_keeps_its_parts(const std::string& bytes) {
  ooxml::ZipPackage before = ooxml::ZipPackage::open_bytes(bytes, "fuzz.docx");
  const std::string written = fuzz::package_bytes(before);
  ooxml::ZipPackage after = ooxml::ZipPackage::open_bytes(written, "saved.docx");
  for (const std::string& entry : before.entry_names()) {
    std::string part;
    try {
      part = before.read(entry);
    } catch (const automation::AutomationError&) {
      continue;  // damaged in the original; copied as it was
    }
    fuzz::expect(after.read(entry) == part, "a part changed when the package was saved");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  try {
    expect_saved_package_keeps_its_parts(bytes);
  } catch (const automation::AutomationError&) {
    return 0;  // refused as no zip package
  }
  if (auto doc = fuzz::open_or_refuse(bytes)) {
    try {
      read_everything(*doc);
    } catch (const automation::AutomationError&) {
      // a refusal with a clear error is an answer
    }
  }
  return 0;
}
