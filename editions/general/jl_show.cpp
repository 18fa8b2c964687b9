// FormObject::ShowForm_JL: the work-history row named by its number.
#include "core/form_object.h"
#include "editions/general/jl.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_JL(std::int16_t& Num) {
  auto& slot = ui::shared_slot<general::JL>();
  slot.get().JLNum = text::number(Num);
  slot.show_modal();
}

}  // namespace core
