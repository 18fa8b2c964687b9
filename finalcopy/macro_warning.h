#pragma once
// The warning the final copy dialog writes into the form's bookmark "JCH"
// before it is copied: what someone sees who opens the form without its
// macros. Six lines joined by a carriage return alone, none after the
// last; 175 characters.

#include "platform/text/text.h"

namespace finalcopy {

text::Text macro_warning_text();

}  // namespace finalcopy
