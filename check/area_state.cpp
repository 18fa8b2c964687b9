#include "check/area_state.h"

#include <algorithm>

#include "macroform/entry_marker.h"
#include "platform/automation/error.h"
#include "platform/document/bookmark_as_read.h"

namespace check {

namespace {

using text::Text;

struct ItemFinding {
  bool missing;
  bool holds_data;  // neither empty nor the entry marker, or ticked
};

ItemFinding find(const Item& item, Reader& reader) {
  switch (item.read) {
    case Item::Read::caption: {
      const Text caption = reader.caption(item.name);
      const bool marker = caption == macroform::entry_marker;
      const bool data = !marker && !caption.empty();
      switch (item.missing_when) {
        case Item::MissingWhen::marker_or_empty: return {!data, data};
        case Item::MissingWhen::marker: return {marker, data};
        case Item::MissingWhen::empty: return {caption.empty(), data};
        case Item::MissingWhen::unticked: break;
      }
      break;
    }
    case Item::Read::value: {
      const bool ticked = reader.ticked(item.name);
      return {!ticked, ticked};
    }
    case Item::Read::bookmark: {
      const bool empty = reader.bookmark_text(item.name).empty();
      return {empty, !empty};
    }
  }
  automation::raise(automation::error::bad_argument, "检查表中的项目无法判断：" + text::to_utf8(item.name));
}

}  // namespace

Text DocumentReader::caption(const char16_t* control) { return doc_.control_caption(control); }
bool DocumentReader::ticked(const char16_t* checkbox) { return doc_.checkbox_value(checkbox); }
Text DocumentReader::bookmark_text(const char16_t* bookmark) { return document::bookmark_as_read(doc_, bookmark); }

// Every item is read, so an error in any of them is seen.
State check_state(const Check& check, Reader& reader) {
  bool any = false;
  bool all = true;
  bool data = false;
  try {
    for (const Item& item : check.items) {
      const ItemFinding f = find(item, reader);
      any = any || f.missing;
      all = all && f.missing;
      data = data || f.holds_data;
    }
  } catch (const automation::AutomationError&) {
    return State::unreadable;
  }
  if (check.missing == Check::Missing::any ? any : all) return State::missing;
  return data ? State::filled : State::optional;
}

std::vector<Area> area_states(std::span<const Check> table, Reader& reader) {
  std::vector<Area> areas;
  for (const Check& check : table) {
    const State state = check_state(check, reader);
    if (!areas.empty() && text::TextView(areas.back().name) == text::TextView(check.area))
      areas.back().state = std::max(areas.back().state, state);
    else
      areas.push_back({check.area, check.jump_target, state});
  }
  return areas;
}

int failing_areas(const std::vector<Area>& areas) {
  return static_cast<int>(std::count_if(areas.begin(), areas.end(), [](const Area& a) { return fails(a.state); }));
}

}  // namespace check
