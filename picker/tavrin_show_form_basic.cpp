// Tavrin.ShowForm_Basic: the caller has set the picker request first.
#include "core/tavrin.h"
#include "picker/basic_info.h"

namespace core {

void Tavrin::ShowForm_Basic() { picker::show_basic_info(); }

}  // namespace core
