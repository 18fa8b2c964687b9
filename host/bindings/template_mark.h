#pragma once
// The mark a form template carries in its custom document properties
// (docProps/custom.xml): its edition and its form version. LibreOffice
// keeps these properties when it saves a form, though it drops the
// bindings part, so a form saved there still says which template it came
// from.

#include <string_view>

namespace bindings {

inline constexpr std::string_view edition_property = "formdesk.edition";            // "special", "general"
inline constexpr std::string_view form_version_property = "formdesk.form-version";  // "2"

}  // namespace bindings
