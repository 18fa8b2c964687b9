// FormObject::ShowForm_XWQK: the degree status dialog, no properties.
#include "core/form_object.h"
#include "editions/general/xwqk.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_XWQK() {
  static ui::FormSlot<general::XWQK> slot;
  slot.show_modal();
}

}  // namespace core
