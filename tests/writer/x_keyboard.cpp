#include "tests/writer/x_keyboard.h"

#include <initializer_list>
#include <stdexcept>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace writer_test {

namespace {

KeyCode code_of(Display* display, const std::string& key) {
  const KeySym symbol = XStringToKeysym(key.c_str());
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
  if (code == 0) {
    XCloseDisplay(display);
    throw std::runtime_error("no key " + key);
  }
  return code;
}

// Presses the keys in order and lets them go in reverse.
void press_keys(std::initializer_list<std::string> keys) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("no X server to type on");
  std::vector<KeyCode> codes;
  for (const std::string& key : keys) codes.push_back(code_of(display, key));
  for (KeyCode code : codes) XTestFakeKeyEvent(display, code, True, CurrentTime);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) XTestFakeKeyEvent(display, *code, False, CurrentTime);
  XFlush(display);
  XCloseDisplay(display);
}

}  // namespace

void press_key(const std::string& key) { press_keys({key}); }
void press_key_with(const std::string& modifier, const std::string& key) { press_keys({modifier, key}); }
void press_key_with(const std::string& modifier, const std::string& other_modifier, const std::string& key) {
  press_keys({modifier, other_modifier, key});
}

}  // namespace writer_test
