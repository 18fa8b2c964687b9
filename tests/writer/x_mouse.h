#pragma once
// A click of the left mouse button at a point of the screen in DISPLAY
// (the XTEST extension): the pointer moves there, the button goes down and
// up, as a user's hand does it. Kept apart from the office API's headers,
// as x_keyboard.h is.

namespace writer_test {

// An error without an X server.
void click_at(int x, int y);

}  // namespace writer_test
