#pragma once
// One headless LibreOffice kept running to make PDFs: a fresh office takes
// about a second to start, a running one converts a form in a fraction of
// that. It is driven through UNO by a small Python bridge (uno_bridge.py,
// built into the program): python3-uno is the only UNO client Debian ships
// without a build-time SDK, and a child speaking one JSON line per request
// over a socket is simpler to keep in hand than a UNO binary protocol
// spoken from C++. The bridge and the office run in a process group of
// their own; stopping kills the whole group. The bridge also ends the
// office when this process goes away in any way (its socket closes, or it
// is handed to another parent), so no office is ever left running.

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>

namespace office {

class WarmOffice {
 public:
  WarmOffice(std::filesystem::path soffice, std::filesystem::path profile);
  ~WarmOffice();
  WarmOffice(const WarmOffice&) = delete;
  WarmOffice& operator=(const WarmOffice&) = delete;

  // Starts the bridge and the office unless they run; returns at once (the
  // office gets ready meanwhile). Raises an AutomationError when the bridge
  // cannot be started.
  void start();

  enum class Outcome {
    done,
    failed,     // the office said why (error), or it ended
    timed_out,  // no answer before the deadline: the office was killed
    cancelled,  // the caller gave up: the office was killed
  };
  struct Answer {
    Outcome outcome;
    std::string error;
  };
  // Makes the archival PDF `pdf` of `docx`, starting the office first when
  // it does not run.
  Answer convert(const std::filesystem::path& docx, const std::filesystem::path& pdf,
                 std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* cancelled);

  // Kills the bridge and the office, if they run.
  void stop();

  bool running() const { return leader_ > 0; }
  // The bridge's process (the leader of the group), 0 when none runs.
  pid_t group() const { return leader_; }
  // How often it was started.
  int starts() const { return starts_; }

 private:
  // One line from the bridge, within the deadline and while not cancelled.
  Outcome read_line(std::string& line, std::chrono::steady_clock::time_point deadline,
                    const std::atomic<bool>* cancelled);

  std::filesystem::path soffice_, profile_;
  pid_t leader_ = 0;
  int socket_ = -1;
  bool ready_ = false;
  std::string buffer_;
  int starts_ = 0;
};

// The bridge's program text (uno_bridge.py).
extern const char* const uno_bridge_script;

}  // namespace office
