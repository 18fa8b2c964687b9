#pragma once
// One member call of a script step: create the class by ProgID, call the
// member by name with arguments typed as `formdesk call` takes them
// ("int:3019", "text:abc", "control:lblXL_3019").

#include <memory>
#include <string>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/document/document.h"

namespace host {

// Every failure, a malformed argument included, is an AutomationError.
automation::Variant call_member(const std::shared_ptr<document::Document>& doc, text::TextView progid,
                                text::TextView member, const std::vector<std::string>& args);

}  // namespace host
