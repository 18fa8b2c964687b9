// FormObject::ShowForm_SBXM: the project information dialog, no properties.
#include "core/form_object.h"
#include "editions/special/sbxm.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_SBXM() {
  static ui::FormSlot<special::SBXM> slot;
  slot.show_modal();
}

}  // namespace core
