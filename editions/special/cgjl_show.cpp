// FormObject::ShowForm_CGJL: the entry protocol for the award and honour rows.
#include "core/form_object.h"
#include "editions/special/cgjl.h"
#include "platform/ui/form_slot.h"

namespace special {

ui::FormSlot<CGJL>& cgjl_form() {
  static ui::FormSlot<CGJL> slot;
  return slot;
}

}  // namespace special

namespace core {

void FormObject::ShowForm_CGJL(std::int16_t& Num_1, std::int16_t& Mtype_1, ObjectRef& SJ_Object_1) {
  special::CGJL& form = special::cgjl_form().get();
  form.Num = Num_1;
  form.Mtype = Mtype_1;
  form.SJ_Object = SJ_Object_1;
  special::cgjl_form().show_modal();
}

}  // namespace core
