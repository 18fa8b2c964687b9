#pragma once
// A class's dispatch table written as data: for each member its DISPID,
// name, parameter names and the C++ method or field it reaches. Parameter
// and result types, and which parameters are by reference, follow from the
// C++ signature, so a table cannot disagree with the code it calls:
//
//   text::Text&            text, by reference (the caller sees changes)
//   text::Text             text, by value
//   std::int16_t&          short, by reference
//   automation::Ref<automation::Object>&   object, by reference ("Nothing" is a null Ref)
//   automation::Variant&   variant, by reference
//
// Results: void (none), automation::Variant, text::Text, Ref<Object>.
//
// `.bindable()` after a member marks it as one a form document's bindings
// may call; the flag travels with the type library into the registry.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/automation/object.h"

namespace core {

namespace member_detail {

using automation::Object;
using automation::ParamType;
using automation::Ref;
using automation::Variant;

template <class T>
struct Traits;

template <>
struct Traits<text::Text> {
  static constexpr ParamType type = ParamType::text;
  static text::Text from(const Variant& v) { return v.to_text(); }
  static Variant to(const text::Text& t) { return Variant(t); }
};
template <>
struct Traits<std::int16_t> {
  static constexpr ParamType type = ParamType::i2;
  static std::int16_t from(const Variant& v) { return v.to_i2(); }
  static Variant to(std::int16_t i) { return Variant(i); }
};
template <>
struct Traits<Ref<Object>> {
  static constexpr ParamType type = ParamType::object;
  static Ref<Object> from(const Variant& v) { return v.is_empty() ? Ref<Object>() : v.to_object(); }
  static Variant to(const Ref<Object>& o) { return Variant(o); }
};
template <>
struct Traits<Variant> {
  static constexpr ParamType type = ParamType::variant;
  static Variant from(const Variant& v) { return v; }
  static Variant to(const Variant& v) { return v; }
};

template <class P>
inline constexpr bool by_ref = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;

template <class P>
using Value = std::remove_cvref_t<P>;

}  // namespace member_detail

template <class T>
class MemberTable {
 public:
  using Call = std::function<automation::Variant(T&, unsigned kind, std::vector<automation::Variant>& args)>;

  MemberTable(text::Text interface_name, text::Text iid) {
    info_.name = std::move(interface_name);
    info_.iid = std::move(iid);
  }

  // A method; `names` are its parameter names in order.
  template <class R, class... P>
  MemberTable& method(automation::DispId id, text::Text name, R (T::*fn)(P...), std::vector<text::Text> names = {}) {
    using namespace member_detail;
    if (names.size() != sizeof...(P)) throw std::logic_error("member table: parameter names do not match " + text::to_utf8(name));
    automation::Member m;
    m.id = id;
    m.name = std::move(name);
    m.kinds = automation::invoke_method;
    std::size_t i = 0;
    ((m.params.push_back(automation::Param{names[i++], Traits<Value<P>>::type, by_ref<P>})), ...);
    (void)i;
    if constexpr (!std::is_void_v<R>) {
      m.has_result = true;
      m.result = Traits<Value<R>>::type;
    }
    add(std::move(m), [fn](T& self, unsigned, std::vector<automation::Variant>& args) {
      return call_method(self, fn, args, std::index_sequence_for<P...>{});
    });
    return *this;
  }

  // A public field read with get and written with put (values) or put_ref
  // (objects).
  template <class F>
  MemberTable& field(automation::DispId id, text::Text name, F T::*field) {
    using namespace member_detail;
    automation::Member m;
    m.id = id;
    m.name = std::move(name);
    m.kinds = automation::invoke_get |
              (Traits<F>::type == ParamType::object ? automation::invoke_put_ref : automation::invoke_put);
    m.has_result = true;
    m.result = Traits<F>::type;
    add(std::move(m), [field](T& self, unsigned kind, std::vector<automation::Variant>& args) {
      if (kind & automation::invoke_get) return Traits<F>::to(self.*field);
      self.*field = Traits<F>::from(args.back());
      return automation::Variant();
    });
    return *this;
  }

  // Marks the member added last as one a form's bindings may call;
  // `sources` says what a binding may pass for its first parameters.
  MemberTable& bindable(std::vector<automation::BindingSource> sources = {}) {
    automation::Member& m = info_.members.back();
    if (sources.size() > m.params.size())
      throw std::logic_error("member table: more binding sources than parameters of " + text::to_utf8(m.name));
    m.bindable = true;
    for (std::size_t i = 0; i < sources.size(); ++i) m.params[i].binding_source = sources[i];
    return *this;
  }

  const automation::InterfaceInfo& info() const { return info_; }

  // `member` is one of info().members, as Object::invoke hands it over.
  automation::Variant call(T& self, const automation::Member& member, unsigned kind,
                           std::vector<automation::Variant>& args) const {
    const automation::Member* m = &member;
    const automation::Member* first = info_.members.data();
    const std::less<const automation::Member*> before;
    if (before(m, first) || !before(m, first + info_.members.size())) {
      // A member description from elsewhere (a copy): find ours by DISPID.
      m = info_.find(member.id);
      if (!m) automation::raise(automation::error::member_not_found, "对象不支持该属性或方法");
    }
    return calls_[static_cast<std::size_t>(m - first)](self, kind, args);
  }

 private:
  void add(automation::Member m, Call c) {
    for (const automation::Member& other : info_.members)
      if (other.id == m.id) throw std::logic_error("member table: DISPID used twice in " + text::to_utf8(info_.name));
    info_.members.push_back(std::move(m));
    calls_.push_back(std::move(c));
  }

  template <class R, class... P, std::size_t... I>
  static automation::Variant call_method(T& self, R (T::*fn)(P...), std::vector<automation::Variant>& args,
                                         std::index_sequence<I...>) {
    using namespace member_detail;
    std::tuple<Value<P>...> values{Traits<Value<P>>::from(args[I])...};
    automation::Variant result;
    if constexpr (std::is_void_v<R>)
      (self.*fn)(std::get<I>(values)...);
    else
      result = Traits<Value<R>>::to((self.*fn)(std::get<I>(values)...));
    // By-reference parameters carry what the member left in them back to
    // the caller.
    ((by_ref<P> ? void(args[I] = Traits<Value<P>>::to(std::get<I>(values))) : void()), ...);
    return result;
  }

  automation::InterfaceInfo info_;
  std::vector<Call> calls_;
};

}  // namespace core
