#include "platform/automation/class_factory.h"

namespace automation {

ClassFactory::~ClassFactory() = default;

const InterfaceInfo& ClassFactory::interface_info() const {
  static const InterfaceInfo info{
      u"IClassFactory", u"{00000001-0000-0000-C000-000000000046}",
      {Member{1, u"CreateInstance", invoke_method, {}, true, ParamType::object}}};
  return info;
}

Variant ClassFactory::dispatch(const Member& member, unsigned kind, std::vector<Variant>& args) {
  return Variant(create_instance());
}

}  // namespace automation
