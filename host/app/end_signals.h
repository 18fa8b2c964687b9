#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a kill, Ctrl+C in the terminal)
// end the program as closing the window does, without asking: what is
// unsaved stays in the recovery copy, offered on the next open, and the
// form's lock goes, so LibreOffice and the next formdesk can edit the form.
//
// The signal handler only writes a byte to a pipe; the window closes in
// the event loop, once no dialog is open over it (any that is open is
// closed first, as the user's Close would).

#include <QObject>

class QSocketNotifier;

namespace host {

class FormWindow;

class EndSignals : public QObject {
 public:
  // Watches for the signals while it lives; `window` must outlive it.
  explicit EndSignals(FormWindow& window);
  ~EndSignals() override;
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

 private:
  void end();

  FormWindow& window_;
  QSocketNotifier* notifier_;
};

}  // namespace host
