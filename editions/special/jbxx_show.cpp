// FormObject::ShowForm_JBXX: the basic information dialog, no properties.
#include "core/form_object.h"
#include "editions/special/jbxx.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_JBXX() {
  static ui::FormSlot<special::JBXX> slot;
  slot.show_modal();
}

}  // namespace core
