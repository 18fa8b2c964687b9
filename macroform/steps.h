#pragma once
// Steps run one after another under one of three error modes: a failing
// step ends the handler (its error reaches the caller), or it is skipped and
// the next still runs, the last error kept for handlers that report it.

#include <functional>
#include <optional>

#include "platform/automation/error.h"

namespace macroform {

enum class OnError {
  stop,             // the first failing step ends the handler
  skip_silently,    // a failing step is skipped; nothing is said
  skip_and_report,  // a failing step is skipped; the handler reports the last error
};

class Steps {
 public:
  explicit Steps(OnError mode = OnError::skip_silently) : mode_(mode) {}

  // Runs one step; true when it succeeded. In the skipping modes an
  // AutomationError it raises is kept, not thrown.
  bool run(const std::function<void()>& step) {
    if (mode_ == OnError::stop) {
      step();
      return true;
    }
    try {
      step();
      return true;
    } catch (const automation::AutomationError& e) {
      last_error_ = e;
      return false;
    }
  }
  bool failed() const { return last_error_.has_value(); }
  const std::optional<automation::AutomationError>& last_error() const { return last_error_; }

 private:
  OnError mode_;
  std::optional<automation::AutomationError> last_error_;
};

}  // namespace macroform
