#pragma once
// A key pressed and let go on the X server in DISPLAY (the XTEST
// extension), as the keyboard sends it to the window with the focus. Kept
// apart: the X headers' macros clash with the office API's names.

#include <string>

namespace writer_test {

// `key` as X names it ("Return", "Escape"); an error without an X server.
void press_key(const std::string& key);
// `key` pressed while `modifier` ("Control_L") is held down.
void press_key_with(const std::string& modifier, const std::string& key);
// The same with two modifiers held down ("Control_L", "Shift_L").
void press_key_with(const std::string& modifier, const std::string& other_modifier, const std::string& key);

}  // namespace writer_test
