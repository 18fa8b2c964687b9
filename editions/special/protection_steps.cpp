// The special edition's dialogs unprotect and protect through UnProtect and
// Protect.
#include "macroform/protection_steps.h"

namespace macroform {

const ProtectionSteps& protection_steps() {
  static constexpr ProtectionSteps steps{&core::FormObject::UnProtect, &core::FormObject::Protect};
  return steps;
}

}  // namespace macroform
