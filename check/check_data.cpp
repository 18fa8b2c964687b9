// FormObject::Check_data: the completeness check over this edition's table.
#include "check/completeness_check.h"

namespace core {

automation::Variant FormObject::Check_data() { return automation::Variant(check::run_checks(check::check_table(), *this)); }

}  // namespace core
