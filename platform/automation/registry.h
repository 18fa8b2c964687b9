#pragma once
// The class registries and CreateObject.
//
// The user's own registry ($XDG_DATA_HOME/formdesk/registry, default
// ~/.local/share/formdesk/registry) is the one `register` writes. A class
// is looked up there first, then in the system-wide registries an installed
// package brings, <dir>/formdesk/registry for each dir of $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share), which nothing here writes.
//
// Layout of a registry: one small JSON file per key under its root, each
// written atomically (written beside, flushed, renamed):
//
//   progid/<ProgID>.json    {"clsid": "{...}"}
//   clsid/<CLSID>.json      {"progid": "Brenlow.Tavrin", "class": "Tavrin",
//                            "server": "/abs/path/libKelvane.so",
//                            "threading_model": "Apartment",
//                            "typelib": "{LIBID}", "interface": "{IID}"}
//   typelib/<LIBID>.json    {"name": "Brenlow", "version": "1.0", "server": "...",
//                            "interfaces": [{"name": "_Tavrin", "iid": "{IID}",
//                              "members": [{"dispid": 1610809349, "name": "SetBookMark",
//                                "kinds": ["method"], "params": [{"name": "Name",
//                                "type": "text", "by_ref": true, "binding_source": "any"},
//                                ...], "result": null, "bindable": false}, ...]}]}
//
// GUIDs are "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (hex, upper case);
// ProgIDs are letters, digits, '_' and '.', as class names are. Anything else
// is refused before it reaches a file name.

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/automation/object.h"
#include "platform/text/text.h"

namespace automation {

struct ClassEntry {
  text::Text progid;
  text::Text clsid;
  text::Text class_name;
  text::Text server;  // absolute path of the library
  text::Text threading_model = u"Apartment";
  text::Text typelib;
  text::Text interface_iid;
};

struct TypeLibEntry {
  text::Text libid;
  text::Text name;
  int major_version = 1;
  int minor_version = 0;
  text::Text server;
  std::vector<InterfaceInfo> interfaces;
};

bool is_valid_guid(text::TextView guid);
bool is_valid_progid(text::TextView progid);

class Registry {
 public:
  // $XDG_DATA_HOME/formdesk/registry, or ~/.local/share/formdesk/registry.
  static std::filesystem::path default_root();

  // The registries a class is looked up in, in order: default_root(), then
  // the system-wide ones (only absolute folders of $XDG_DATA_DIRS count).
  static std::vector<std::filesystem::path> search_path();

  explicit Registry(std::filesystem::path root = default_root());
  const std::filesystem::path& root() const { return root_; }

  // Write failures raise AutomationError(error::file_error).
  void write_class(const ClassEntry& entry);
  void write_typelib(const TypeLibEntry& entry);
  // Removes the CLSID key, and the ProgID key when it still names that
  // CLSID. True when anything was removed.
  bool remove_class(text::TextView clsid, text::TextView progid);
  bool remove_typelib(text::TextView libid);

  // Absent keys give nullopt; a damaged key raises error::file_error.
  std::optional<text::Text> clsid_of(text::TextView progid) const;
  std::optional<ClassEntry> find_class(text::TextView clsid) const;
  std::optional<TypeLibEntry> find_typelib(text::TextView libid) const;
  // Every readable class key; damaged ones are left out.
  std::vector<ClassEntry> classes() const;

 private:
  std::filesystem::path root_;
};

// The class registered under `progid` in the first registry of
// Registry::search_path() that names it (the user's own registration hides
// a system-wide one). Absent: nullopt; a damaged key raises
// error::file_error.
std::optional<ClassEntry> find_registered_class(text::TextView progid);

// CreateObject(progid): finds the class in the registries, loads its server
// once (RTLD_NOW | RTLD_LOCAL; it stays loaded until free_unused_libraries
// finds it idle), asks its class factory for a new object. Any failure is
// error::cannot_create_object "ActiveX 部件不能创建对象: <progid>", with the
// reason after it when the class is registered but cannot be made.
// Must be called on the apartment's thread.
Ref<Object> create_object(text::TextView progid);
Ref<Object> create_object(text::TextView progid, const Registry& registry);

// The interface of the class registered under `progid`, read from its type
// library (in the registry that holds the class) without loading the
// server; nullopt when not registered.
std::optional<InterfaceInfo> registered_interface(text::TextView progid);

// Loads `library` and runs its DllRegisterServer / DllUnregisterServer.
// Returns the classes it registered / removed. A library that cannot be
// loaded, lacks the entry point or reports a failure raises
// AutomationError(error::cannot_create_object).
std::vector<ClassEntry> register_server(const std::filesystem::path& library);
std::vector<ClassEntry> unregister_server(const std::filesystem::path& library);

// Unloads the servers CreateObject loaded whose DllCanUnloadNow says no
// object is alive. Returns how many were unloaded. Only a server's own
// objects are counted: the caller must hold no object that the server made
// through a platform library only the server loaded (a record set, say).
// Nothing calls it implicitly; servers otherwise stay loaded.
int free_unused_libraries();
// How many servers CreateObject holds loaded.
int loaded_server_count();

}  // namespace automation
