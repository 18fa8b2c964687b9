#pragma once
// A form the edition libraries keep protected for filling in is saved by a
// dialog's OK while it is unprotected and protected right after; a program
// killed in between leaves it unprotected on disk. Opened again, such a
// form (it carries a template's mark, host/bindings/template_mark.h) is
// protected again by its edition's own protection member, and saved, without
// a word to the user: the log (standard error, a script's log) says so.

#include <optional>

#include "host/bindings/runner.h"
#include "platform/document/document.h"

namespace host {

// What was done, for the log; nothing when the form needed nothing (it is
// protected, read-only, unmarked). A failure is said too: the form then
// stays open unprotected, as the dialogs leave it after a failed step.
std::optional<text::Text> protect_left_unprotected(document::Document& form, bindings::ObjectSource& objects);

}  // namespace host
