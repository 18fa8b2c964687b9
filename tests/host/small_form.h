#pragma once
// A small special-edition form for the host's tests: a study-history label
// with its row's bookmark, a check box, a free-text area, the way-point WP_5,
// and a bindings part that binds the label and offers the action "检查".

#include <filesystem>
#include <string>

namespace host_test {

// Writes the form to `file`. `extra_bindings` is more bindings XML (inside
// <bindings>); the object "qvd" is Brenlow.Tavrin. `protection` is a
// protection type (password "secret"), or -1 for none.
void write_small_form(const std::filesystem::path& file, const std::string& extra_bindings = {},
                      int protection = -1);

}  // namespace host_test
