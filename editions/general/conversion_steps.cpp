// The general edition's final copy: its table is editions/general/conversion_table.h.
#include "editions/general/conversion_table.h"

namespace finalcopy {

std::span<const ConversionStep> conversion_steps() { return general::conversion_table; }

}  // namespace finalcopy
