#pragma once
// Where the two editions' pickers behave differently, as data each edition
// defines once (editions/<folder>/picker_rules.cpp).

namespace picker {

enum class FailedWrite {
  ends_the_handler,     // the error ends OK; the picker stays open
  reported_after_all,   // every write is tried; the last failure is shown, then the picker closes
};

struct PickerRules {
  // What OK shows when no row is chosen; nothing when null.
  const char16_t* no_selection_message;
  // What a failing write into a receiving control does.
  FailedWrite failed_write;
};

const PickerRules& picker_rules();

}  // namespace picker
