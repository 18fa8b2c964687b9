// FormObject::ShowForm_WJBF: the final copy dialog, on the copy request the
// form's macro left with Set_Wfile.
#include "core/form_object.h"
#include "finalcopy/wjbf.h"
#include "platform/ui/form_slot.h"

namespace finalcopy {

ui::FormSlot<WJBF>& wjbf_form() {
  static ui::FormSlot<WJBF> slot;
  return slot;
}

}  // namespace finalcopy

namespace core {

void FormObject::ShowForm_WJBF() { finalcopy::wjbf_form().show_modal(); }

}  // namespace core
