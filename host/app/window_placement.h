#pragma once
// Where the main window opens: where the user left it last time (kept with
// QSettings), never larger than the free area of the screen it opens on,
// so its title bar and status bar are always on the screen (also with a
// large QT_SCALE_FACTOR on a small screen).

class QWidget;
class QSize;

namespace host {

// Before the window is first shown: the place it had when it was last
// closed, else `preferred` in the middle of the screen; then fit_to_screen.
void restore_window_place(QWidget& window, const QSize& preferred);
// Shrinks and moves `window` (its frame included) into the available
// geometry of the screen it stands on.
void fit_to_screen(QWidget& window);
// When the window closes: remembered for the next start.
void remember_window_place(const QWidget& window);

}  // namespace host
