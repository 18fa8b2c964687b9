#include "platform/automation/class_factory.h"

#include "platform/automation/member_table.h"

namespace automation {

namespace {

const MemberTable<ClassFactory>& factory_members() {
  static const MemberTable<ClassFactory> table = [] {
    MemberTable<ClassFactory> t(u"IClassFactory", u"{00000001-0000-0000-C000-000000000046}");
    t.method(1, u"CreateInstance", &ClassFactory::create_instance);
    return t;
  }();
  return table;
}

}  // namespace

ClassFactory::~ClassFactory() = default;

const InterfaceInfo& ClassFactory::interface_info() const { return factory_members().info(); }

Variant ClassFactory::dispatch(const Member& member, unsigned kind, std::vector<Variant>& args) {
  return factory_members().call(*this, member, kind, args);
}

}  // namespace automation
