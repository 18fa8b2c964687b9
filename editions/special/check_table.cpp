// The special edition's completeness check, as its Check_data walks it.
#include "editions/special/check_table.h"

namespace check {

std::span<const Check> check_table() { return special::check_table; }

}  // namespace check
