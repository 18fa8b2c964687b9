// The bindings reader: any bytes as a bindings part. What it accepts it
// writes back so that reading that gives the same bindings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "host/bindings/bindings.h"
#include "platform/automation/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bindings::Bindings read;
  try {
    read = bindings::read_bindings(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const automation::AutomationError&) {
    return 0;  // refused, with the line and what is wrong
  }
  const std::string written = bindings::write_bindings(read);
  bindings::Bindings again;
  try {
    again = bindings::read_bindings(written);
  } catch (const automation::AutomationError& e) {
    fuzz::expect(false, "accepted bindings, once written, are refused");
  }
  fuzz::expect(bindings::write_bindings(again) == written, "bindings change when written and read again");
  bindings::referenced_controls(read);
  return 0;
}
