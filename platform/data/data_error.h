#pragma once
// Error numbers of the data-access objects, as the document macros know
// them from their data-access library, and the one constructor that makes
// sure no password reaches a description.

#include <cstdint>
#include <vector>

#include "platform/automation/error.h"

namespace data {

namespace error {
using automation::error::database;                         // provider failures
inline constexpr std::int32_t no_current_record = 3021;    // BOF or EOF
inline constexpr std::int32_t item_not_found = 3265;       // no such field
inline constexpr std::int32_t object_closed = 3704;        // closed connection / record set
inline constexpr std::int32_t object_open = 3705;          // already open
inline constexpr std::int32_t no_provider = 3706;          // provider not found
}  // namespace error

// Raises `number` with `description`, every secret replaced by "***".
[[noreturn]] void raise_scrubbed(std::int32_t number, text::TextView description,
                                 const std::vector<text::Text>& secrets);

}  // namespace data
