#pragma once
// What the X server in DISPLAY shows in a rectangle of the screen, read
// back as a screenshot tool reads it (the root window's pixels), for tests
// that look at what Writer painted. Kept apart from the office API's
// headers, as x_mouse.h is.

#include <cstdint>
#include <vector>

namespace writer_test {

struct ScreenGrab {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row

  // The colour at a point of the screen inside the grab.
  std::uint32_t at(int screen_x, int screen_y) const {
    return rgb[static_cast<std::size_t>((screen_y - y) * width + (screen_x - x))];
  }
};

// An error without an X server or outside the screen.
ScreenGrab grab_screen(int x, int y, int width, int height);

}  // namespace writer_test
