#include "platform/automation/object.h"

#include <atomic>
#include <thread>

namespace automation {

namespace {

char16_t fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool same_name(text::TextView a, text::TextView b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

Variant coerce(const Variant& v, ParamType type) {
  switch (type) {
    case ParamType::variant: return v;
    case ParamType::text: return v.is_text() ? v : Variant(v.to_text());
    case ParamType::i2: return Variant(v.to_i2());
    case ParamType::i4: return Variant(v.to_i4());
    case ParamType::boolean: return Variant(v.to_bool());
    case ParamType::dbl: return Variant(v.to_double());
    case ParamType::object:
      if (v.is_empty()) return v;  // "Nothing"
      return Variant(v.to_object());
  }
  return v;
}

std::thread::id& apartment_owner() {
  static std::thread::id owner;
  return owner;
}

std::atomic<bool>& apartment_open() {
  static std::atomic<bool> open{false};
  return open;
}

}  // namespace

const Member* InterfaceInfo::find(DispId id) const {
  for (const Member& m : members)
    if (m.id == id) return &m;
  return nullptr;
}

const Member* InterfaceInfo::find(text::TextView name) const {
  for (const Member& m : members)
    if (same_name(m.name, name)) return &m;
  return nullptr;
}

void enter_apartment() {
  if (apartment_owner() == std::thread::id()) apartment_owner() = std::this_thread::get_id();
}

void open_apartment() { apartment_open() = true; }

bool in_apartment() noexcept {
  return apartment_open() || apartment_owner() == std::thread::id() || apartment_owner() == std::this_thread::get_id();
}

void check_apartment() {
  if (!in_apartment())
    raise(error::wrong_thread, "应用程序调用一个已为另一线程整理的接口。");
}

DispId Object::id_of(text::TextView name) const {
  if (const Member* m = interface_info().find(name)) return m->id;
  raise(error::member_not_found, "对象不支持该属性或方法: " + text::to_utf8(name));
}

Variant Object::invoke(DispId id, unsigned kind, std::vector<Variant>& args) {
  check_apartment();
  const Member* m = interface_info().find(id);
  if (!m) raise(error::member_not_found, "对象不支持该属性或方法");
  unsigned chosen = kind & m->kinds;
  if (chosen == 0) raise(error::member_not_found, "对象不支持该属性或方法: " + text::to_utf8(m->name));
  // A caller that asks "method or get" gets whichever the member offers.
  if (chosen & invoke_method) chosen = invoke_method;
  else if (chosen & invoke_get) chosen = invoke_get;
  else if (chosen & invoke_put_ref) chosen = invoke_put_ref;
  else chosen = invoke_put;

  const std::size_t expected = m->params.size() + ((chosen & (invoke_put | invoke_put_ref)) ? 1 : 0);
  if (args.size() != expected)
    raise(error::wrong_argument_count, "错误的参数个数或无效的参数属性值: " + text::to_utf8(m->name));

  // Coerce into a working copy first, so a failing coercion leaves the
  // caller's variables as they were; then write coerced by-ref values back.
  std::vector<Variant> work;
  work.reserve(args.size());
  for (std::size_t i = 0; i < m->params.size(); ++i) work.push_back(coerce(args[i], m->params[i].type));
  if (expected > m->params.size()) {
    const ParamType t = m->has_result ? m->result : ParamType::variant;
    work.push_back(coerce(args.back(), t));
  }
  Variant result = dispatch(*m, chosen, work);
  for (std::size_t i = 0; i < m->params.size(); ++i)
    if (m->params[i].by_ref) args[i] = std::move(work[i]);
  if (m->has_result && chosen & (invoke_method | invoke_get)) return coerce(result, m->result);
  return result;
}

Variant Object::invoke(text::TextView name, unsigned kind, std::vector<Variant>& args) {
  check_apartment();
  return invoke(id_of(name), kind, args);
}

Variant Object::get(text::TextView name) {
  std::vector<Variant> none;
  return invoke(name, invoke_get | invoke_method, none);
}

void Object::put(text::TextView name, Variant value) {
  std::vector<Variant> args{std::move(value)};
  invoke(name, invoke_put, args);
}

void Object::put_ref(text::TextView name, Variant value) {
  std::vector<Variant> args{std::move(value)};
  invoke(name, invoke_put_ref, args);
}

text::Text Object::default_text() {
  std::vector<Variant> none;
  return invoke(dispid_value, invoke_get, none).to_text();
}

void Object::set_default_text(text::TextView value) {
  std::vector<Variant> args{Variant(text::Text(value))};
  invoke(dispid_value, invoke_put, args);
}

}  // namespace automation
