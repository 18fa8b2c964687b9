#pragma once
// Reads one filled form or final copy for formdesk extract: which edition it
// is, whether it carries the right completion code, whether it is protected
// as such a document should be, and the values of its edition's conversion
// table. The file is read once into memory and never opened for writing
// or locked; nothing here uses the automation apartment, so files are read
// on any thread.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/extract/edition_tables.h"
#include "platform/text/text.h"

namespace host::extract {

// The completion code of each edition (by its stamp, "special"), from
// Set_SBM. Kept in memory only: never written out.
using CompletionCodes = std::map<std::string, text::Text>;

struct ApplicationRow {
  std::filesystem::path file;
  const EditionTable* edition = nullptr;  // nullptr when `error` says why it is no form
  // A final copy carries the completion code in bookmark SBM; a form being
  // filled carries none.
  bool completion_code_present = false;
  bool completion_code_right = false;
  // A final copy is protected for comments only, a form for form fields.
  bool protection_as_expected = false;
  // In the order of edition->steps that are value steps (is_value_step).
  std::vector<text::Text> values;
  // Why the file could not be read as a form; empty when it was.
  std::string error;
};

// Never raises: whatever goes wrong is the row's error.
ApplicationRow read_application(const std::filesystem::path& file, const CompletionCodes& codes);

}  // namespace host::extract
