// FormObject::ShowForm_SQZ: the applicant dialog, no properties to set.
#include "core/form_object.h"
#include "dialogs/sqz.h"
#include "platform/ui/form_slot.h"

namespace core {

void FormObject::ShowForm_SQZ() { ui::shared_slot<dialogs::SQZ>().show_modal(); }

}  // namespace core
