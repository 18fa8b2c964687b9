#include "platform/automation/error.h"

#include <new>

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

AutomationError error_from(const std::exception& e) {
  if (const auto* a = dynamic_cast<const AutomationError*>(&e)) return *a;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return AutomationError(error::out_of_memory, u"内存不足");
  return AutomationError(error::bad_argument, text::from_utf8(e.what()));
}

}  // namespace automation
