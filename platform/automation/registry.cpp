#include "platform/automation/registry.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/automation/class_factory.h"

namespace automation {

namespace fs = std::filesystem;
using nlohmann::json;
using text::Text;
using text::TextView;

namespace {

// ---- names that become file names ----

bool is_hex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }

bool is_name_char(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

[[noreturn]] void file_error(const std::string& what, const fs::path& path) {
  raise(error::file_error, what + ": " + path.string());
}

// ---- JSON <-> member tables ----

const char* type_name(ParamType t) {
  switch (t) {
    case ParamType::variant: return "variant";
    case ParamType::text: return "text";
    case ParamType::i2: return "i2";
    case ParamType::i4: return "i4";
    case ParamType::boolean: return "boolean";
    case ParamType::dbl: return "double";
    case ParamType::object: return "object";
  }
  return "variant";
}

ParamType type_from(const std::string& s) {
  static const std::map<std::string, ParamType> types{
      {"variant", ParamType::variant}, {"text", ParamType::text},       {"i2", ParamType::i2},
      {"i4", ParamType::i4},           {"boolean", ParamType::boolean}, {"double", ParamType::dbl},
      {"object", ParamType::object}};
  auto it = types.find(s);
  if (it == types.end()) throw std::runtime_error("unknown type " + s);
  return it->second;
}

const std::pair<unsigned, const char*> kind_names[] = {
    {invoke_method, "method"}, {invoke_get, "get"}, {invoke_put, "put"}, {invoke_put_ref, "put_ref"}};

const std::pair<BindingSource, const char*> source_names[] = {
    {BindingSource::any, "any"},
    {BindingSource::document_path, "document_path"},
    {BindingSource::document_name, "document_name"}};

const char* source_name(BindingSource s) {
  for (auto [source, name] : source_names)
    if (source == s) return name;
  return "any";
}

BindingSource source_from(const std::string& s) {
  for (auto [source, name] : source_names)
    if (s == name) return source;
  throw std::runtime_error("unknown binding source " + s);
}

json member_json(const Member& m) {
  json kinds = json::array();
  for (auto [bit, name] : kind_names)
    if (m.kinds & bit) kinds.push_back(name);
  json params = json::array();
  for (const Param& p : m.params)
    params.push_back({{"name", text::to_utf8(p.name)},
                      {"type", type_name(p.type)},
                      {"by_ref", p.by_ref},
                      {"binding_source", source_name(p.binding_source)}});
  return {{"dispid", m.id},
          {"name", text::to_utf8(m.name)},
          {"kinds", kinds},
          {"params", params},
          {"result", m.has_result ? json(type_name(m.result)) : json(nullptr)},
          {"bindable", m.bindable}};
}

Member member_from(const json& j) {
  Member m;
  m.id = j.at("dispid").get<DispId>();
  m.name = text::from_utf8(j.at("name").get<std::string>());
  m.kinds = 0;
  for (const json& k : j.at("kinds"))
    for (auto [bit, name] : kind_names)
      if (k.get<std::string>() == name) m.kinds |= bit;
  // A type library written before members carried their binding rules
  // reads as binding nothing.
  for (const json& p : j.at("params"))
    m.params.push_back(Param{text::from_utf8(p.at("name").get<std::string>()),
                             type_from(p.at("type").get<std::string>()), p.at("by_ref").get<bool>(),
                             source_from(p.value("binding_source", "any"))});
  if (!j.at("result").is_null()) {
    m.has_result = true;
    m.result = type_from(j.at("result").get<std::string>());
  }
  m.bindable = j.value("bindable", false);
  return m;
}

std::string u8(TextView t) { return text::to_utf8(t); }
Text u16(const json& j, const char* key) { return text::from_utf8(j.at(key).get<std::string>()); }

// ---- files ----

void write_atomically(const fs::path& file, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) file_error("无法创建类注册表文件夹", file.parent_path());
  const fs::path temp = file.string() + ".tmp." + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) file_error("无法写入类注册表", temp);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      file_error("无法写入类注册表", temp);
    }
    done += static_cast<std::size_t>(n);
  }
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  if (!flushed || ::rename(temp.c_str(), file.c_str()) != 0) {
    ::unlink(temp.c_str());
    file_error("无法写入类注册表", file);
  }
}

std::optional<json> read_json(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  json j = json::parse(s.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) file_error("类注册表项已损坏", file);
  return j;
}

bool remove_file(const fs::path& file) {
  std::error_code ec;
  const bool removed = fs::remove(file, ec);
  if (ec) file_error("无法删除类注册表项", file);
  return removed;
}

// ---- loaded servers ----

struct LoadedServer {
  void* handle = nullptr;
  server::GetClassObjectFn get_class_object = nullptr;
  server::CanUnloadNowFn can_unload_now = nullptr;
};

// Keyed by the library path as registered. Touched only on the apartment's
// thread (create_object checks it).
std::map<std::string, LoadedServer>& loaded_servers() {
  static std::map<std::string, LoadedServer> servers;
  return servers;
}

[[noreturn]] void cannot_create(TextView progid, const std::string& reason = {}) {
  std::string d = "ActiveX 部件不能创建对象: " + u8(progid);
  if (!reason.empty()) d += "（" + reason + "）";
  raise(error::cannot_create_object, d);
}

std::string dl_error() {
  const char* e = ::dlerror();
  return e ? e : "未知错误";
}

std::string canonical_text(const fs::path& library) {
  std::error_code ec;
  fs::path p = fs::canonical(library, ec);
  return ec ? fs::absolute(library).string() : p.string();
}

}  // namespace

bool is_valid_guid(TextView g) {
  if (g.size() != 38 || g.front() != u'{' || g.back() != u'}') return false;
  for (std::size_t i = 1; i < 37; ++i) {
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash ? g[i] != u'-' : !is_hex(g[i])) return false;
  }
  return true;
}

bool is_valid_progid(TextView p) {
  if (p.empty() || p.size() > 200 || p.front() == u'.' || p.back() == u'.') return false;
  for (char16_t c : p)
    if (!is_name_char(c) && c != u'.') return false;
  return true;
}

fs::path Registry::default_root() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home && *data_home && fs::path(data_home).is_absolute())
    return fs::path(data_home) / "formdesk" / "registry";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/") / ".local" / "share" / "formdesk" / "registry";
}

std::vector<fs::path> Registry::search_path() {
  std::vector<fs::path> roots{default_root()};
  const char* data_dirs = std::getenv("XDG_DATA_DIRS");
  std::string dirs = data_dirs && *data_dirs ? data_dirs : "/usr/local/share:/usr/share";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t colon = std::min(dirs.find(':', start), dirs.size());
    const fs::path dir = dirs.substr(start, colon - start);
    if (dir.is_absolute()) {
      const fs::path root = dir / "formdesk" / "registry";
      if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    start = colon + 1;
  }
  return roots;
}

Registry::Registry(fs::path root) : root_(std::move(root)) {}

void Registry::write_class(const ClassEntry& e) {
  if (!is_valid_guid(e.clsid) || !is_valid_progid(e.progid) || !is_valid_guid(e.typelib) ||
      !is_valid_guid(e.interface_iid))
    raise(error::bad_argument, "类注册项无效: " + u8(e.progid));
  const json cls{{"progid", u8(e.progid)},       {"class", u8(e.class_name)},
                 {"server", u8(e.server)},       {"threading_model", u8(e.threading_model)},
                 {"typelib", u8(e.typelib)},     {"interface", u8(e.interface_iid)}};
  write_atomically(root_ / "clsid" / (u8(e.clsid) + ".json"), cls.dump(2) + "\n");
  write_atomically(root_ / "progid" / (u8(e.progid) + ".json"), json{{"clsid", u8(e.clsid)}}.dump(2) + "\n");
}

void Registry::write_typelib(const TypeLibEntry& e) {
  if (!is_valid_guid(e.libid)) raise(error::bad_argument, "类型库注册项无效: " + u8(e.name));
  json interfaces = json::array();
  for (const InterfaceInfo& i : e.interfaces) {
    json members = json::array();
    for (const Member& m : i.members) members.push_back(member_json(m));
    interfaces.push_back({{"name", u8(i.name)}, {"iid", u8(i.iid)}, {"members", members}});
  }
  const json lib{{"name", u8(e.name)},
                 {"version", std::to_string(e.major_version) + "." + std::to_string(e.minor_version)},
                 {"server", u8(e.server)},
                 {"interfaces", interfaces}};
  write_atomically(root_ / "typelib" / (u8(e.libid) + ".json"), lib.dump(2) + "\n");
}

bool Registry::remove_class(TextView clsid, TextView progid) {
  if (!is_valid_guid(clsid)) return false;
  bool removed = false;
  if (is_valid_progid(progid) && clsid_of(progid) == Text(clsid))
    removed |= remove_file(root_ / "progid" / (u8(progid) + ".json"));
  removed |= remove_file(root_ / "clsid" / (u8(clsid) + ".json"));
  return removed;
}

bool Registry::remove_typelib(TextView libid) {
  if (!is_valid_guid(libid)) return false;
  return remove_file(root_ / "typelib" / (u8(libid) + ".json"));
}

std::optional<Text> Registry::clsid_of(TextView progid) const {
  if (!is_valid_progid(progid)) return std::nullopt;
  const fs::path file = root_ / "progid" / (u8(progid) + ".json");
  auto j = read_json(file);
  if (!j) return std::nullopt;
  try {
    Text clsid = u16(*j, "clsid");
    if (!is_valid_guid(clsid)) file_error("类注册表项已损坏", file);
    return clsid;
  } catch (const json::exception&) {
    file_error("类注册表项已损坏", file);
  }
}

std::optional<ClassEntry> Registry::find_class(TextView clsid) const {
  if (!is_valid_guid(clsid)) return std::nullopt;
  const fs::path file = root_ / "clsid" / (u8(clsid) + ".json");
  auto j = read_json(file);
  if (!j) return std::nullopt;
  try {
    return ClassEntry{u16(*j, "progid"), Text(clsid),           u16(*j, "class"),    u16(*j, "server"),
                      u16(*j, "threading_model"), u16(*j, "typelib"), u16(*j, "interface")};
  } catch (const json::exception&) {
    file_error("类注册表项已损坏", file);
  }
}

std::optional<TypeLibEntry> Registry::find_typelib(TextView libid) const {
  if (!is_valid_guid(libid)) return std::nullopt;
  const fs::path file = root_ / "typelib" / (u8(libid) + ".json");
  auto j = read_json(file);
  if (!j) return std::nullopt;
  try {
    TypeLibEntry e;
    e.libid = Text(libid);
    e.name = u16(*j, "name");
    const std::string version = j->at("version").get<std::string>();
    const auto dot = version.find('.');
    e.major_version = std::stoi(version.substr(0, dot));
    e.minor_version = dot == std::string::npos ? 0 : std::stoi(version.substr(dot + 1));
    e.server = u16(*j, "server");
    for (const json& i : j->at("interfaces")) {
      InterfaceInfo info;
      info.name = u16(i, "name");
      info.iid = u16(i, "iid");
      for (const json& m : i.at("members")) info.members.push_back(member_from(m));
      e.interfaces.push_back(std::move(info));
    }
    return e;
  } catch (const std::exception&) {
    file_error("类型库注册项已损坏", file);
  }
}

std::vector<ClassEntry> Registry::classes() const {
  std::vector<ClassEntry> out;
  std::error_code ec;
  if (!fs::is_directory(root_ / "clsid", ec)) return out;
  for (const auto& f : fs::directory_iterator(root_ / "clsid", ec)) {
    if (f.path().extension() != ".json") continue;
    try {
      if (auto e = find_class(text::from_utf8(f.path().stem().string()))) out.push_back(std::move(*e));
    } catch (const AutomationError&) {
      // A damaged key of some other class does not hide the rest.
    }
  }
  return out;
}

namespace {

// The class `progid` names in `registry`: both keys must be there.
std::optional<ClassEntry> class_in(const Registry& registry, TextView progid) {
  if (auto clsid = registry.clsid_of(progid)) return registry.find_class(*clsid);
  return std::nullopt;
}

// The registry of Registry::search_path() that holds `progid`'s class.
std::optional<Registry> registry_of(TextView progid) {
  for (const fs::path& root : Registry::search_path()) {
    Registry registry(root);
    if (class_in(registry, progid)) return registry;
  }
  return std::nullopt;
}

Ref<Object> create_from(TextView progid, const std::optional<ClassEntry>& cls);

}  // namespace

std::optional<ClassEntry> find_registered_class(TextView progid) {
  if (auto registry = registry_of(progid)) return class_in(*registry, progid);
  return std::nullopt;
}

Ref<Object> create_object(TextView progid) {
  check_apartment();
  std::optional<ClassEntry> cls;
  try {
    cls = find_registered_class(progid);
  } catch (const AutomationError& e) {
    cannot_create(progid, e.what());
  }
  return create_from(progid, cls);
}

Ref<Object> create_object(TextView progid, const Registry& registry) {
  check_apartment();
  std::optional<ClassEntry> cls;
  try {
    cls = class_in(registry, progid);
  } catch (const AutomationError& e) {
    cannot_create(progid, e.what());
  }
  return create_from(progid, cls);
}

namespace {

Ref<Object> create_from(TextView progid, const std::optional<ClassEntry>& cls) {
  if (!cls) cannot_create(progid);
  if (cls->threading_model != u"Apartment") cannot_create(progid, "不支持的线程模型 " + u8(cls->threading_model));

  const std::string path = u8(cls->server);
  auto& servers = loaded_servers();
  auto it = servers.find(path);
  if (it == servers.end()) {
    ::dlerror();
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) cannot_create(progid, dl_error());
    LoadedServer s;
    s.handle = handle;
    s.get_class_object =
        reinterpret_cast<server::GetClassObjectFn>(::dlsym(handle, server::get_class_object_symbol));
    s.can_unload_now = reinterpret_cast<server::CanUnloadNowFn>(::dlsym(handle, server::can_unload_now_symbol));
    if (!s.get_class_object || !s.can_unload_now) {
      ::dlclose(handle);
      cannot_create(progid, "不是自动化服务器: " + path);
    }
    it = servers.emplace(path, s).first;
  }

  ClassFactory* raw = nullptr;
  const server::Result r = it->second.get_class_object(cls->clsid.c_str(), &raw);
  if (r != server::ok || !raw) cannot_create(progid, "类不可用");
  Ref<ClassFactory> factory(raw);
  raw->release();  // the Ref holds the one reference handed to us
  Ref<Object> object = factory->create_instance();
  if (!object) cannot_create(progid);
  return object;
}

}  // namespace

std::optional<InterfaceInfo> registered_interface(TextView progid) {
  const auto registry = registry_of(progid);
  if (!registry) return std::nullopt;
  auto cls = class_in(*registry, progid);
  if (!cls) return std::nullopt;
  auto lib = registry->find_typelib(cls->typelib);
  if (!lib) return std::nullopt;
  for (InterfaceInfo& i : lib->interfaces)
    if (i.iid == cls->interface_iid) return std::move(i);
  return std::nullopt;
}

namespace {

std::vector<ClassEntry> classes_of(const Registry& registry, const std::string& server) {
  std::vector<ClassEntry> out;
  for (ClassEntry& e : registry.classes())
    if (u8(e.server) == server) out.push_back(std::move(e));
  return out;
}

void run_entry_point(const fs::path& library, const char* symbol) {
  const std::string path = canonical_text(library);
  ::dlerror();
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) raise(error::cannot_create_object, "无法载入 " + path + ": " + dl_error());
  auto fn = reinterpret_cast<server::Result (*)()>(::dlsym(handle, symbol));
  if (!fn) {
    ::dlclose(handle);
    raise(error::cannot_create_object, path + " 不是自动化服务器 (缺少 " + symbol + ")");
  }
  const server::Result r = fn();
  ::dlclose(handle);
  if (r != server::ok) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(r));
    raise(error::cannot_create_object, std::string(symbol) + " 失败: " + code + " (" + path + ")");
  }
}

}  // namespace

std::vector<ClassEntry> register_server(const fs::path& library) {
  run_entry_point(library, server::register_symbol);
  return classes_of(Registry(), canonical_text(library));
}

std::vector<ClassEntry> unregister_server(const fs::path& library) {
  Registry registry;
  std::vector<ClassEntry> before = classes_of(registry, canonical_text(library));
  run_entry_point(library, server::unregister_symbol);
  std::vector<ClassEntry> removed;
  for (ClassEntry& e : before)
    if (!registry.find_class(e.clsid)) removed.push_back(std::move(e));
  return removed;
}

int free_unused_libraries() {
  int unloaded = 0;
  auto& servers = loaded_servers();
  for (auto it = servers.begin(); it != servers.end();) {
    if (it->second.can_unload_now() == server::ok) {
      ::dlclose(it->second.handle);
      it = servers.erase(it);
      ++unloaded;
    } else {
      ++it;
    }
  }
  return unloaded;
}

int loaded_server_count() { return static_cast<int>(loaded_servers().size()); }

}  // namespace automation
