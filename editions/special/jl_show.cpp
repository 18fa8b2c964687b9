// Tavrin::ShowForm_JL: the entry protocol for the work-history rows.
#include "core/tavrin.h"
#include "editions/special/jl.h"
#include "platform/ui/form_slot.h"

namespace special {

ui::FormSlot<JL>& jl_form() {
  static ui::FormSlot<JL> slot;
  return slot;
}

}  // namespace special

namespace core {

void Tavrin::ShowForm_JL(std::int16_t& Num_1, ObjectRef& QZNY_Object_1) {
  special::JL& form = special::jl_form().get();
  form.Num = Num_1;
  form.QZNY_Object = QZNY_Object_1;
  special::jl_form().show_modal();
}

}  // namespace core
