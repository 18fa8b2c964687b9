// Tavrin::ShowForm_JJZZ: the entry protocol for the funding-received rows.
#include "core/tavrin.h"
#include "editions/special/jjzz.h"
#include "platform/ui/form_slot.h"

namespace special {

ui::FormSlot<JJZZ>& jjzz_form() {
  static ui::FormSlot<JJZZ> slot;
  return slot;
}

}  // namespace special

namespace core {

void Tavrin::ShowForm_JJZZ(std::int16_t& Num_1, ObjectRef& SJ_Object_1) {
  special::JJZZ& form = special::jjzz_form().get();
  form.Num = Num_1;
  form.SJ_Object = SJ_Object_1;
  special::jjzz_form().show_modal();
}

}  // namespace core
