#pragma once
// For the Qt tests: act on a modal window (a message box, an editor, a
// print dialog) once it has come up, from inside its own event loop.
//
// No helper waits for ever. Under the Qt tests' main (qt_test_main.cpp) a
// watchdog closes any modal window left waiting for an answer for
// `modal_wait`, and fails the test with its title and text; a helper whose
// window never came up fails its test when the test ends.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace host_test {

// How long a modal window may wait for the test's answer.
inline constexpr std::chrono::milliseconds modal_wait{5000};

namespace waiting {

// The helpers still waiting for their window, each a timer named after what
// it waits for.
inline std::vector<QPointer<QTimer>>& pending() {
  static std::vector<QPointer<QTimer>> timers;
  return timers;
}

inline QTimer* start(const char* what) {
  auto* timer = new QTimer;
  timer->setObjectName(QString::fromLatin1(what));
  timer->setInterval(10);
  pending().push_back(timer);
  timer->start();
  return timer;
}

inline void done(QTimer* timer) {
  timer->stop();
  timer->deleteLater();
  std::erase(pending(), timer);
}

// What the helpers are still waiting for ("" when nothing).
inline std::string what_is_awaited() {
  std::string list;
  for (const QPointer<QTimer>& timer : pending())
    if (timer) list += (list.empty() ? "" : ", ") + timer->objectName().toStdString();
  return list;
}

// At the end of a test: a helper still waiting fails it, and waits no more
// (it would act on a later test's window).
inline void fail_what_never_came() {
  for (const QPointer<QTimer>& timer : pending())
    if (timer) {
      ADD_FAILURE() << "the test waited for a " << timer->objectName().toStdString() << ", which never came up";
      delete timer.data();
    }
  pending().clear();
}

}  // namespace waiting

// Runs `act` on the next modal window of type W that opens.
template <class W>
void on_next_modal(std::function<void(W*)> act) {
  QTimer* timer = waiting::start(W::staticMetaObject.className());
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget())) {
      waiting::done(timer);
      act(modal);
    }
  });
}

// Runs `act` on the first visible top-level window of type W once there is
// one (a window-modal progress window, a preview).
template <class W>
void when_shown(std::function<void(W*)> act) {
  QTimer* timer = waiting::start(W::staticMetaObject.className());
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<W*>(w); found && found->isVisible()) {
        waiting::done(timer);
        act(found);
        return;
      }
  });
}

}  // namespace host_test
