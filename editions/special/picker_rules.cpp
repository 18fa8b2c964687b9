// The special edition's picker: OK without a row does nothing; a failing
// write ends OK with the picker still open.
#include "picker/picker_rules.h"

namespace picker {

const PickerRules& picker_rules() {
  static constexpr PickerRules rules{nullptr, FailedWrite::ends_the_handler};
  return rules;
}

}  // namespace picker
