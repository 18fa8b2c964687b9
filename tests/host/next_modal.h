#pragma once
// For the window's tests: act on a modal window (a message box, an editor,
// a file dialog) once it has come up, from inside its own event loop.

#include <functional>

#include <QApplication>
#include <QTimer>

namespace host_test {

// Runs `act` on the next modal window of type W that opens.
template <class W>
void on_next_modal(std::function<void(W*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start();
}

// Runs `act` on the first visible top-level window of type W once there is
// one (a window-modal progress window, a preview).
template <class W>
void when_shown(std::function<void(W*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
        timer->stop();
        timer->deleteLater();
        act(found);
        return;
      }
  });
  timer->start();
}

}  // namespace host_test
