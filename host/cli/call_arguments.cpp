#include "host/cli/call_arguments.h"

#include <limits>

#include "platform/document/control_object.h"
#include "platform/document/document.h"
#include "platform/text/text.h"

namespace host {

namespace {

struct Split {
  std::string kind, value;
};

Split split(const std::string& arg) {
  const auto colon = arg.find(':');
  if (colon == std::string::npos) throw UsageError("argument without a kind (int:, long:, text:, bool:, control:): " + arg);
  return {arg.substr(0, colon), arg.substr(colon + 1)};
}

long long integer(const Split& a, long long min, long long max) {
  const auto v = text::parse_integer(text::from_utf8(a.value));
  if (!v || *v < min || *v > max) throw UsageError("not a " + a.kind + " value: " + a.value);
  return *v;
}

bool boolean(const Split& a) {
  if (a.value == "true" || a.value == "True") return true;
  if (a.value == "false" || a.value == "False") return false;
  throw UsageError("not a bool value (true or false): " + a.value);
}

// The literal as a Variant; control arguments come back empty.
automation::Variant literal(const Split& a) {
  if (a.kind == "int")
    return automation::Variant(static_cast<std::int16_t>(
        integer(a, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max())));
  if (a.kind == "long")
    return automation::Variant(static_cast<std::int32_t>(
        integer(a, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
  if (a.kind == "text") return automation::Variant(text::from_utf8(a.value));
  if (a.kind == "bool") return automation::Variant(boolean(a));
  if (a.kind == "control") {
    if (a.value.empty()) throw UsageError("control: needs a control name");
    return {};
  }
  throw UsageError("unknown argument kind " + a.kind + ": (use int, long, text, bool or control)");
}

}  // namespace

void check_call_argument(const std::string& arg) { literal(split(arg)); }

automation::Variant parse_call_argument(const std::string& arg, const std::shared_ptr<document::Document>& doc) {
  const Split a = split(arg);
  if (a.kind == "control") {
    literal(a);
    return automation::Variant(document::control_object(doc, text::from_utf8(a.value)));
  }
  return literal(a);
}

}  // namespace host
