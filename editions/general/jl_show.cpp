// Tavrin::ShowForm_JL: the work-history row named by its number.
#include "core/tavrin.h"
#include "editions/general/jl.h"
#include "platform/ui/form_slot.h"

namespace general {

ui::FormSlot<JL>& jl_form() {
  static ui::FormSlot<JL> slot;
  return slot;
}

}  // namespace general

namespace core {

void Tavrin::ShowForm_JL(std::int16_t& Num) {
  general::jl_form().get().JLNum = text::number(Num);
  general::jl_form().show_modal();
}

}  // namespace core
