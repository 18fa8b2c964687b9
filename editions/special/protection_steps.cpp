// The special edition's dialogs unprotect and protect through UnProtect and
// Protect.
#include "dialogs/protection_steps.h"

namespace dialogs {

const ProtectionSteps& protection_steps() {
  static constexpr ProtectionSteps steps{&core::Tavrin::UnProtect, &core::Tavrin::Protect};
  return steps;
}

}  // namespace dialogs
