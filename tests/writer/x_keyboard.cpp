#include "tests/writer/x_keyboard.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace writer_test {

void press_key(const std::string& key) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("no X server to type on");
  const KeySym symbol = XStringToKeysym(key.c_str());
  const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
  if (code == 0) {
    XCloseDisplay(display);
    throw std::runtime_error("no key " + key);
  }
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XFlush(display);
  XCloseDisplay(display);
}

}  // namespace writer_test
