// The general edition's picker: OK without a row asks for one; every write
// is tried and the last failure shown before the picker closes.
#include "picker/picker_rules.h"

namespace picker {

const PickerRules& picker_rules() {
  static constexpr PickerRules rules{u"请选择数据项！", FailedWrite::reported_after_all};
  return rules;
}

}  // namespace picker
