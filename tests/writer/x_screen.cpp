#include "tests/writer/x_screen.h"

#include <stdexcept>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace writer_test {

ScreenGrab grab_screen(int x, int y, int width, int height) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) throw std::runtime_error("no X server to look at");
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) {
    XCloseDisplay(display);
    throw std::runtime_error("the X server gives no picture of that part of the screen");
  }
  ScreenGrab grab{x, y, width, height, {}};
  grab.rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
      grab.rgb.push_back(static_cast<std::uint32_t>(XGetPixel(image, column, row) & 0xffffff));
  XDestroyImage(image);
  XCloseDisplay(display);
  return grab;
}

}  // namespace writer_test
