#pragma once
// Runs a check table over the active document.
//
// The running result starts True. The first check is evaluated always; a
// later one fires only when its area is missing and the result is still
// True, so at most one area is reported per call: the first missing one in
// table order. A check whose reading raises an error fires whatever the
// result (the form cannot say the area is there). Firing means, in order:
// the selection goes to the check's jump target (an error there is
// ignored), the message is shown in an OK box titled "提示", the result
// becomes False.
//
// A run of checks marked `unprotected` is skipped when the result is
// already False; otherwise the document is unprotected before it and
// protected (form fields only) after it, whatever those checks found.
// Errors of the protection steps are ignored.
//
// Nothing raises: the answer is always True or False.

#include <span>

#include "check/check_table.h"
#include "core/form_object.h"

namespace check {

// `self` is the Tavrin whose Check_data runs: its GetBookMark reads the
// bookmarks, its protection members make the bracket.
bool run_checks(std::span<const Check> table, core::FormObject& self);

}  // namespace check
