#include "check/edition_check_tables.h"

#include "editions/general/check_table.h"
#include "editions/special/check_table.h"

namespace check {

std::optional<std::span<const Check>> check_table_of_edition(text::TextView stamp) {
  if (stamp == u"special") return std::span<const Check>(special::check_table);
  if (stamp == u"general") return std::span<const Check>(general::check_table);
  return std::nullopt;
}

}  // namespace check
