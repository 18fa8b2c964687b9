#pragma once
// The contract between a process and an automation server library: the four
// self-registration entry points every server exports with C linkage, and the
// class factory DllGetClassObject hands out.
//
// The objects that cross are automation::Object (libfd_automation.so is
// shared by the process and every server), so references, Variants and
// AutomationErrors pass both ways unchanged.

#include <cstdint>

#include "platform/automation/object.h"

namespace automation {

// Makes the objects of one class of a server.
class ClassFactory : public Object {
 public:
  ~ClassFactory() override;
  // A new object of the class, with no reference taken yet by the caller.
  virtual Ref<Object> create_instance() = 0;

  // Published as a member too (CreateInstance, DISPID 1), so a script can
  // reach it by name.
  const InterfaceInfo& interface_info() const override;

 protected:
  Variant dispatch(const Member& member, unsigned kind, std::vector<Variant>& args) override;
};

namespace server {

// Result codes of the entry points, with the values the component system uses.
using Result = std::int32_t;
inline constexpr Result ok = 0;                                           // S_OK
inline constexpr Result not_yet = 1;                                      // S_FALSE
inline constexpr Result class_not_available = static_cast<Result>(0x80040111);  // CLASS_E_CLASSNOTAVAILABLE
inline constexpr Result registration_failed = static_cast<Result>(0x80040201);  // SELFREG_E_CLASS
inline constexpr Result invalid_argument = static_cast<Result>(0x80070057);     // E_INVALIDARG

// extern "C" Result DllRegisterServer();
//   Writes the server's classes and type library into the class registry of
//   the current user, with the server's own absolute path.
using RegisterServerFn = Result (*)();
// extern "C" Result DllUnregisterServer();
//   Removes exactly what DllRegisterServer wrote.
using UnregisterServerFn = Result (*)();
// extern "C" Result DllGetClassObject(const char16_t* clsid, ClassFactory** factory);
//   `clsid` is a NUL-terminated "{XXXXXXXX-...}" text. On ok, *factory holds
//   one reference the caller releases.
using GetClassObjectFn = Result (*)(const char16_t* clsid, ClassFactory** factory);
// extern "C" Result DllCanUnloadNow();
//   ok when no object of the server is alive, not_yet otherwise.
using CanUnloadNowFn = Result (*)();

inline constexpr const char* register_symbol = "DllRegisterServer";
inline constexpr const char* unregister_symbol = "DllUnregisterServer";
inline constexpr const char* get_class_object_symbol = "DllGetClassObject";
inline constexpr const char* can_unload_now_symbol = "DllCanUnloadNow";

}  // namespace server

}  // namespace automation
