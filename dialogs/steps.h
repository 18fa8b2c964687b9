#pragma once
// Steps run one after another where a failing step is skipped and the next
// still runs; the last error is kept for handlers that report it.

#include <functional>
#include <optional>

#include "platform/automation/error.h"

namespace dialogs {

class Steps {
 public:
  // Runs one step; an AutomationError it raises is kept, not thrown.
  void run(const std::function<void()>& step) {
    try {
      step();
    } catch (const automation::AutomationError& e) {
      last_error_ = e;
    }
  }
  bool failed() const { return last_error_.has_value(); }
  const std::optional<automation::AutomationError>& last_error() const { return last_error_; }

 private:
  std::optional<automation::AutomationError> last_error_;
};

}  // namespace dialogs
