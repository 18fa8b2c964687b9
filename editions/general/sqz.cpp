// The general edition's applicant dialog: a name of any length; the commit
// and clear sequences jump to the way-point before they save.
#include "dialogs/sqz.h"

namespace dialogs {

const SqzEdition& sqz_edition() {
  static constexpr SqzEdition edition{.name_limit = 0, .jumps_before_saving = true};
  return edition;
}

}  // namespace dialogs
