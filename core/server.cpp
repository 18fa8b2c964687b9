// The four entry points the component system calls: register, unregister,
// get a class factory, and may the library be unloaded. They are the only
// symbols the library exports.
#include "core/edition.h"
#include "core/live_objects.h"
#include "core/settings.h"
#include "core/sys_conndb.h"
#include "core/form_object.h"
#include "platform/automation/class_factory.h"
#include "platform/automation/registry.h"

#define FD_EXPORT extern "C" __attribute__((visibility("default")))

using automation::server::Result;

namespace core {

namespace {

template <class T>
class Factory : public automation::ClassFactory {
 public:
  Factory() { object_created(); }
  ~Factory() override { object_destroyed(); }
  automation::Ref<automation::Object> create_instance() override { return automation::make_object<T>(); }
};

std::vector<automation::ClassEntry> class_entries(const text::Text& server) {
  const EditionIdentity& ed = edition();
  std::vector<automation::ClassEntry> out;
  for (const ClassIdentity* c : {&ed.form_object, &ed.sys_conndb})
    out.push_back({c->progid, c->clsid, c->name, server, u"Apartment", ed.libid, c->iid});
  return out;
}

}  // namespace

}  // namespace core

FD_EXPORT Result DllRegisterServer() {
  try {
    const core::EditionIdentity& ed = core::edition();
    const text::Text server = text::from_utf8(core::library_path().string());
    automation::Registry registry;
    registry.write_typelib({ed.libid, ed.typelib_name, ed.major_version, ed.minor_version, server,
                            {core::form_object_members().info(), core::sys_conndb_members().info()}});
    for (const automation::ClassEntry& e : core::class_entries(server)) registry.write_class(e);
    return automation::server::ok;
  } catch (...) {
    return automation::server::registration_failed;
  }
}

FD_EXPORT Result DllUnregisterServer() {
  try {
    const core::EditionIdentity& ed = core::edition();
    automation::Registry registry;
    for (const automation::ClassEntry& e : core::class_entries({})) registry.remove_class(e.clsid, e.progid);
    registry.remove_typelib(ed.libid);
    return automation::server::ok;
  } catch (...) {
    return automation::server::registration_failed;
  }
}

FD_EXPORT Result DllGetClassObject(const char16_t* clsid, automation::ClassFactory** factory) {
  if (!clsid || !factory) return automation::server::invalid_argument;
  *factory = nullptr;
  try {
    const core::EditionIdentity& ed = core::edition();
    const text::TextView wanted(clsid);
    automation::ClassFactory* made = nullptr;
    if (wanted == ed.form_object.clsid) made = new core::Factory<core::FormObject>();
    else if (wanted == ed.sys_conndb.clsid) made = new core::Factory<core::Sys_ConnDb>();
    else return automation::server::class_not_available;
    made->add_ref();
    *factory = made;
    return automation::server::ok;
  } catch (...) {
    return automation::server::class_not_available;
  }
}

FD_EXPORT Result DllCanUnloadNow() {
  return core::live_object_count() == 0 ? automation::server::ok : automation::server::not_yet;
}
