#include "host/app/end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "host/app/form_window.h"

namespace host {

namespace {

constexpr int ending_signals[] = {SIGTERM, SIGINT, SIGHUP};

int wake_pipe[2] = {-1, -1};

void on_signal(int) {
  const int saved = errno;  // a handler leaves errno as it found it
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wake_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

EndSignals::EndSignals(FormWindow& window) : window_(window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wake_pipe) != 0)
    throw std::runtime_error("cannot watch for the end signals");
  notifier_ = new QSocketNotifier(wake_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    char bytes[16];
    while (::read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
    end();
  });
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int s : ending_signals) ::sigaction(s, &action, nullptr);
}

EndSignals::~EndSignals() {
  for (const int s : ending_signals) ::signal(s, SIG_DFL);
  delete notifier_;
  ::close(wake_pipe[0]);
  ::close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
}

void EndSignals::end() {
  // A dialog open over the form is in the middle of a step: it is closed,
  // and the window closes once that step has returned.
  if (QWidget* modal = QApplication::activeModalWidget()) {
    modal->close();
    QTimer::singleShot(50, this, [this] { end(); });
    return;
  }
  window_.close_keeping_changes();
  QApplication::quit();
}

}  // namespace host
