// The general edition's completeness check, as its Check_data walks it.
#include "editions/general/check_table.h"

namespace check {

std::span<const Check> check_table() { return general::check_table; }

}  // namespace check
