#include "platform/data/data_error.h"

#include "platform/data/connection_text.h"

namespace data {

void raise_scrubbed(std::int32_t number, text::TextView description, const std::vector<text::Text>& secrets) {
  automation::raise(number, scrub(description, secrets));
}

}  // namespace data
