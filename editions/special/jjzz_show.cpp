// FormObject::ShowForm_JJZZ: the entry protocol for the funding-received rows.
#include "core/form_object.h"
#include "editions/special/jjzz.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_JJZZ(std::int16_t& Num_1, ObjectRef& SJ_Object_1) {
  auto& slot = ui::shared_slot<special::JJZZ>();
  slot.get().Num = Num_1;
  slot.get().SJ_Object = SJ_Object_1;
  slot.show_modal();
}

}  // namespace core
