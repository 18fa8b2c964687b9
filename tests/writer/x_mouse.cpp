#include "tests/writer/x_mouse.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace writer_test {

void click_at(int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("no X server to click on");
  XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
  XSync(display, False);
  // The window under the pointer learns it is there before the press.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  XSync(display, False);
  XCloseDisplay(display);
}

}  // namespace writer_test
