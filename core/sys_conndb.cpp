#include "core/sys_conndb.h"

#include "core/live_objects.h"

namespace core {

Sys_ConnDb::Sys_ConnDb() { object_created(); }
Sys_ConnDb::~Sys_ConnDb() { object_destroyed(); }

const automation::InterfaceInfo& Sys_ConnDb::interface_info() const { return sys_conndb_members().info(); }

automation::Variant Sys_ConnDb::dispatch(const automation::Member& member, unsigned kind,
                                         std::vector<automation::Variant>& args) {
  return sys_conndb_members().call(*this, member, kind, args);
}

text::Text Sys_ConnDb::GetPath(Text strFullName) {
  // Paths of the form may come with either separator.
  const auto last = strFullName.find_last_of(u"\\/");
  if (last == Text::npos) return {};
  return strFullName.substr(0, last + 1);
}

}  // namespace core
