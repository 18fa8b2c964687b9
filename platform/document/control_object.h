#pragma once
// A named content control of one document as an automation object, the way
// the document's macros hand a label or a check box to the system: a
// label's default member is its Caption, a check box's its Value. The
// object holds the document weakly; once the document is closed or the
// control is gone, every call raises an error saying so.

#include <memory>

#include "platform/automation/object.h"
#include "platform/document/document.h"

namespace document {

// Raises error::collection_member_missing when the document has no such control.
automation::Ref<automation::Object> control_object(std::shared_ptr<Document> doc, TextView name);

}  // namespace document
