#pragma once
// DISPIDs of the members the kinds of control add to the common ones.

#include "platform/automation/object.h"

namespace ui::members {

inline constexpr automation::DispId caption = 0x20;
inline constexpr automation::DispId list_index = 0x21;
inline constexpr automation::DispId list_count = 0x22;
inline constexpr automation::DispId add_item = 0x23;
inline constexpr automation::DispId clear = 0x24;
inline constexpr automation::DispId list = 0x25;
inline constexpr automation::DispId max_length = 0x26;

}  // namespace ui::members
