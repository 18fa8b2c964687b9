// The special edition's final copy: its table is editions/special/conversion_table.h.
#include "editions/special/conversion_table.h"

namespace finalcopy {

std::span<const ConversionStep> conversion_steps() { return special::conversion_table; }

}  // namespace finalcopy
