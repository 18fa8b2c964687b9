#pragma once
// The typed arguments of `formdesk call`:
//   int:3019     16-bit integer        long:70000   32-bit integer
//   text:abc     text (UTF-8)          bool:true    Boolean (true/false)
//   control:lblXL_3019                 the active document's control object
// Anything else is a usage error (UsageError), not an automation error.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/automation/variant.h"

namespace document {
class Document;
}

namespace host {

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses one argument. A control argument needs `doc`; an unknown control
// name raises the document's AutomationError.
automation::Variant parse_call_argument(const std::string& arg, const std::shared_ptr<document::Document>& doc);

// Only the kind prefix and the literal's form, without touching a document:
// lets the command reject bad usage before it opens anything.
void check_call_argument(const std::string& arg);

}  // namespace host
