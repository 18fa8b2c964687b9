// The general edition's dialogs unprotect and protect through
// File_UnProtect and File_Protect.
#include "macroform/protection_steps.h"

namespace macroform {

const ProtectionSteps& protection_steps() {
  static constexpr ProtectionSteps steps{&core::FormObject::File_UnProtect, &core::FormObject::File_Protect};
  return steps;
}

}  // namespace macroform
