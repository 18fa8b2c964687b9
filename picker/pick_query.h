#pragma once
// What the picker lists for one kind of record: the window title and the
// list query with its bound values. The keyword of a search is matched
// against the kind's name column as a bound value with a wildcard on each
// side; it never becomes part of the statement.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/text/text.h"

namespace picker {

struct PickQuery {
  text::Text sql;  // empty: nothing to list
  std::vector<automation::Variant> params;
};

struct PickRequest {
  std::int16_t info_type = 0;  // PickInfoType
  std::int16_t unit_type = 0;  // PickUnitType
  text::Text fsid;             // PickFsid
};

// The title shown for a kind ("基本信息" for an unknown kind).
text::Text pick_title(std::int16_t info_type);

// The query for `request` and `keyword` (already trimmed). Nothing when the
// query is to stay as it was: a unit kind other than 0, 2 or 3.
std::optional<PickQuery> build_pick_query(const PickRequest& request, text::TextView keyword);

}  // namespace picker
