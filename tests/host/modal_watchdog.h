#pragma once
// The Qt tests' watchdog, installed by their shared main: a modal window
// that waits for an answer for host_test::modal_wait (while the event loop
// is idle: a busy test step does not count) is one no test expected. It is
// closed, and the test fails with its title and text instead of waiting for
// ever. At the end of each test, a helper still waiting for its window
// (next_modal.h) fails the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include "tests/host/next_modal.h"

namespace host_test {

class ModalWatchdog : public ::testing::EmptyTestEventListener {
 public:
  ModalWatchdog() {
    timer_.setInterval(tick);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
  }

  void OnTestStart(const ::testing::TestInfo&) override {
    watched_ = nullptr;
    since_tick_.start();
    timer_.start();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    timer_.stop();
    waiting::fail_what_never_came();
  }

 private:
  static constexpr std::chrono::milliseconds tick{100};

  static std::string described(QWidget* modal) {
    std::string said = modal->metaObject()->className();
    if (!modal->objectName().isEmpty()) said += " " + modal->objectName().toStdString();
    said += " \"" + modal->windowTitle().toStdString() + "\"";
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      said += ": " + box->text().toStdString();
      if (!box->informativeText().isEmpty()) said += " " + box->informativeText().toStdString();
    }
    return said;
  }

  void look() {
    // Only the time the loop spends idle on the window counts: a late tick
    // means the test was busy, not waiting.
    const auto gap = std::min(std::chrono::milliseconds(since_tick_.restart()), 2 * tick);
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || qobject_cast<QProgressDialog*>(modal)) {  // a progress window closes by itself
      watched_ = nullptr;
      return;
    }
    if (modal != watched_) {
      watched_ = modal;
      waited_ = {};
      return;
    }
    waited_ += gap;
    if (waited_ < modal_wait) return;
    std::string awaited = waiting::what_is_awaited();
    ADD_FAILURE() << "a modal window nobody answered for " << modal_wait.count() << " ms was closed: "
                  << described(modal) << (awaited.empty() ? "" : " (the test was waiting for a " + awaited + ")");
    watched_ = nullptr;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
  }

  QTimer timer_;
  QElapsedTimer since_tick_;
  QPointer<QWidget> watched_;
  std::chrono::milliseconds waited_{};
};

}  // namespace host_test
