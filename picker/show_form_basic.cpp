// Tavrin.ShowForm_Basic: the caller has set the picker request first.
#include "core/form_object.h"
#include "picker/basic_info.h"

namespace core {

void FormObject::ShowForm_Basic() { picker::show_basic_info(); }

}  // namespace core
