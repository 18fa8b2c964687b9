#pragma once
// What an entry label or an entry area of the form shows while it is empty.

namespace macroform {

inline constexpr char16_t entry_marker[] = u"[录入修改]";

}  // namespace macroform
