#include "host/app/window_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace host {

namespace {

// The client area (what is inside the window manager's frame) as the user
// left it, and whether it was maximised. The frame is left out: Qt learns
// it from the window manager only some time after the window is mapped, and
// a frame position saved before then (or reported a pixel off) put the
// window a little further each start.
const char place_key[] = "window/place";
const char maximized_key[] = "window/maximized";

// The window manager's frame is not known before the first show; this much
// is kept free for it.
constexpr int assumed_frame = 32;

QScreen* screen_of(const QWidget& window) {
  if (QScreen* s = QGuiApplication::screenAt(window.geometry().center())) return s;
  if (QScreen* s = window.screen()) return s;
  return QGuiApplication::primaryScreen();
}

}  // namespace

void restore_window_place(QWidget& window, const QSize& preferred) {
  const QSettings settings;
  const QRect saved = settings.value(place_key).toRect();
  if (saved.isValid()) {
    window.setGeometry(saved);  // the client area where it was, whatever frame comes around it
    if (settings.value(maximized_key).toBool()) window.setWindowState(window.windowState() | Qt::WindowMaximized);
  } else {
    window.resize(preferred);
    if (QScreen* screen = screen_of(window)) {
      QRect r(QPoint(), preferred);
      r.moveCenter(screen->availableGeometry().center());
      window.move(r.topLeft());
    }
  }
  fit_to_screen(window);
}

void fit_to_screen(QWidget& window) {
  QScreen* screen = screen_of(window);
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame around the client area, as it is or as it is likely to be.
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  int extra_w = frame.width() - inner.width();
  int extra_h = frame.height() - inner.height();
  if (!window.isVisible() || (extra_w == 0 && extra_h == 0)) {
    extra_w = std::max(extra_w, 8);
    extra_h = std::max(extra_h, assumed_frame);
  }
  const int width = std::min(inner.width(), area.width() - extra_w);
  const int height = std::min(inner.height(), area.height() - extra_h);
  window.setMinimumSize(window.minimumSize().boundedTo(QSize(width, height)));
  if (width != inner.width() || height != inner.height()) window.resize(std::max(width, 1), std::max(height, 1));
  // Then the whole frame inside the area, the title bar first.
  QPoint at = window.pos();  // the frame's top left
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - (width + extra_w))));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - (height + extra_h))));
  if (at != window.pos()) window.move(at);
}

void remember_window_place(const QWidget& window) {
  QSettings settings;
  const bool maximized = window.isMaximized();
  settings.setValue(place_key, maximized ? window.normalGeometry() : window.geometry());
  settings.setValue(maximized_key, maximized);
}

}  // namespace host
