#pragma once
// Small builders for the controls' member tables.

#include "platform/automation/object.h"

namespace ui::members {

inline automation::Member property(automation::DispId id, const char16_t* name,
                                   automation::ParamType type, bool writable = true) {
  automation::Member m;
  m.id = id;
  m.name = name;
  m.kinds = automation::invoke_get | (writable ? automation::invoke_put : 0u);
  m.has_result = true;
  m.result = type;
  return m;
}

inline automation::Member method(automation::DispId id, const char16_t* name,
                                 std::vector<automation::Param> params = {}) {
  automation::Member m;
  m.id = id;
  m.name = name;
  m.kinds = automation::invoke_method;
  m.params = std::move(params);
  return m;
}

// DISPIDs of the kinds' own members.
inline constexpr automation::DispId caption = 0x20;
inline constexpr automation::DispId list_index = 0x21;
inline constexpr automation::DispId list_count = 0x22;
inline constexpr automation::DispId add_item = 0x23;
inline constexpr automation::DispId clear = 0x24;
inline constexpr automation::DispId list = 0x25;
inline constexpr automation::DispId max_length = 0x26;

}  // namespace ui::members
