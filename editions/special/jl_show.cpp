// FormObject::ShowForm_JL: the entry protocol for the work-history rows.
#include "core/form_object.h"
#include "editions/special/jl.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_JL(std::int16_t& Num_1, ObjectRef& QZNY_Object_1) {
  auto& slot = ui::shared_slot<special::JL>();
  slot.get().Num = Num_1;
  slot.get().QZNY_Object = QZNY_Object_1;
  slot.show_modal();
}

}  // namespace core
