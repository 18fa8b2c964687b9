#include "host/cli/variant_json.h"

#include "platform/automation/object.h"

namespace host {

nlohmann::json variant_json(const automation::Variant& v) {
  using Type = automation::Variant::Type;
  switch (v.type()) {
    case Type::empty:
    case Type::null: return nullptr;
    case Type::boolean: return v.to_bool();
    case Type::i2:
    case Type::i4: return v.to_i4();
    case Type::dbl: return v.to_double();
    case Type::text: return text::to_utf8(v.to_text());
    case Type::object: return {{"object", text::to_utf8(v.object_ptr()->interface_info().name)}};
  }
  return nullptr;
}

}  // namespace host
