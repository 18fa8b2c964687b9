// FormObject::ShowForm_JBXX: the basic information dialog, no properties.
#include "core/form_object.h"
#include "editions/general/jbxx.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_JBXX() {
  static ui::FormSlot<general::JBXX> slot;
  slot.show_modal();
}

}  // namespace core
