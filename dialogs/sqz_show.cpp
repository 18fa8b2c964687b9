// Tavrin::ShowForm_SQZ: the applicant dialog, no properties to set.
#include "core/tavrin.h"
#include "dialogs/sqz.h"
#include "platform/ui/form_slot.h"

namespace dialogs {

ui::FormSlot<SQZ>& sqz_form() {
  static ui::FormSlot<SQZ> slot;
  return slot;
}

}  // namespace dialogs

namespace core {

void Tavrin::ShowForm_SQZ() { dialogs::sqz_form().show_modal(); }

}  // namespace core
