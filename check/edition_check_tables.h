#pragma once
// Both editions' check tables, for formdesk, which shows a form of either
// edition (an edition library's Check_data walks only its own).

#include <optional>
#include <span>

#include "check/check_table.h"
#include "platform/text/text.h"

namespace check {

// The table of the edition a form's edition stamp names ("special",
// "general"); nothing for another stamp.
std::optional<std::span<const Check>> check_table_of_edition(text::TextView stamp);

}  // namespace check
