// The special edition's applicant dialog: a name of at most ten
// characters; the commit and clear sequences save, then jump.
#include "dialogs/sqz.h"

namespace dialogs {

const SqzEdition& sqz_edition() {
  static constexpr SqzEdition edition{.name_limit = 10, .jumps_before_saving = false};
  return edition;
}

}  // namespace dialogs
