#include "platform/automation/error.h"

namespace automation {

AutomationError::AutomationError(std::int32_t number, text::Text description)
    : number_(number), description_(std::move(description)), utf8_(text::to_utf8(description_)) {}

AutomationError::~AutomationError() = default;

void raise(std::int32_t number, std::string_view description_utf8) {
  throw AutomationError(number, text::from_utf8(description_utf8));
}

void raise(std::int32_t number, text::Text description) {
  throw AutomationError(number, std::move(description));
}

}  // namespace automation
