// Tavrin::ShowForm_XWQK: the degree status dialog, no properties.
#include "core/tavrin.h"
#include "editions/general/xwqk.h"
#include "platform/ui/form_slot.h"

namespace core {

void Tavrin::ShowForm_XWQK() {
  static ui::FormSlot<general::XWQK> slot;
  slot.show_modal();
}

}  // namespace core
