// FormObject::ShowForm_ZYXL: the entry protocol for the study-history rows.
#include "core/form_object.h"
#include "editions/special/zyxl.h"
#include "platform/ui/form_slot.h"

namespace special {

ui::FormSlot<ZYXL>& zyxl_form() {
  static ui::FormSlot<ZYXL> slot;
  return slot;
}

}  // namespace special

namespace core {

void FormObject::ShowForm_ZYXL(std::int16_t& Num_1, ObjectRef& QZSJ_Object_1) {
  special::ZYXL& form = special::zyxl_form().get();
  form.Num = Num_1;
  form.QZSJ_Object = QZSJ_Object_1;
  special::zyxl_form().show_modal();
}

}  // namespace core
