#pragma once
// The protection members the dialogs call on their MyQvd: UnProtect and
// Protect in the special edition, File_UnProtect and File_Protect in the
// general edition (editions/<folder>/protection_steps.cpp).

#include "core/form_object.h"

namespace macroform {

struct ProtectionSteps {
  void (core::FormObject::*unprotect)();
  void (core::FormObject::*protect)();
};

const ProtectionSteps& protection_steps();

}  // namespace macroform
