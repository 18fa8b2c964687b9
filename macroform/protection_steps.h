#pragma once
// The protection members the dialogs call on their MyQvd: UnProtect and
// Protect in the special edition, File_UnProtect and File_Protect in the
// general edition (editions/<folder>/protection_steps.cpp).

#include "core/tavrin.h"

namespace macroform {

struct ProtectionSteps {
  void (core::Tavrin::*unprotect)();
  void (core::Tavrin::*protect)();
};

const ProtectionSteps& protection_steps();

}  // namespace macroform
