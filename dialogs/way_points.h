#pragma once
// Where the selection goes when a dialog is done: each dialog's way-point
// bookmark, in this library's edition.

#include "platform/text/text.h"

namespace dialogs {

// The way-point of the dialog named `dialog` ("JJZZ"); CGJL depends on its
// mode. An error when the dialog does not exist in this edition.
text::Text way_point(text::TextView dialog, int mtype = 0);

}  // namespace dialogs
