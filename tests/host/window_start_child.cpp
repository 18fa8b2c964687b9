// One start of the desktop window, as the placement test runs it several
// times in a row: the window opens where the last start left it, waits for
// the window manager's frame, is put at X Y W H when they are given, says
// where its client area stands ("x y w h") and closes, which remembers the
// place for the next start. "quick" closes it as soon as it is shown, before
// the window manager's frame is known (as formdesk --screenshot does).

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "host/app/form_window.h"
#include "platform/automation/object.h"

namespace {

// Under a window manager the frame comes some time after the window is
// mapped, and with it the window's final place.
void settle(const QWidget& window) {
  QElapsedTimer waited;
  waited.start();
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    while (window.frameGeometry() == window.geometry() && waited.elapsed() < 5000) QTest::qWait(20);
  QTest::qWait(200);
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc == 2 && std::strcmp(argv[1], "quick") == 0;
  if (argc != 1 && argc != 5 && !quick) {
    std::fputs("usage: host_window_start_child [quick | X Y W H]\n", stderr);
    return 2;
  }
  QApplication app(argc, argv);
  automation::enter_apartment();
  host::FormWindow window;
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  if (quick) {
    window.close();
    return 0;
  }
  settle(window);
  if (argc == 5) {
    const QRect wanted(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    window.setGeometry(wanted);
    QElapsedTimer waited;
    waited.start();
    while (window.geometry() != wanted && waited.elapsed() < 5000) QTest::qWait(20);
    settle(window);
  }
  const QRect at = window.geometry();
  std::printf("%d %d %d %d\n", at.x(), at.y(), at.width(), at.height());
  std::fflush(stdout);
  window.close();
  return 0;
}
