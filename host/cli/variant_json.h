#pragma once
// A Variant as `formdesk call` prints it: empty and null as null, Booleans,
// numbers and texts as themselves, an object as {"object": "<interface>"}.

#include <nlohmann/json.hpp>

#include "platform/automation/variant.h"

namespace host {

nlohmann::json variant_json(const automation::Variant& v);

}  // namespace host
