#pragma once
// A class's dispatch table written as data: for each member its DISPID,
// name, parameter names and the C++ function it reaches. Parameter and
// result types, and which parameters are by reference, follow from the C++
// signature, so a table cannot disagree with the code it calls:
//
//   text::Text, text::TextView   text
//   std::int16_t                 short
//   std::int32_t (int)           long
//   bool                         Boolean
//   automation::Ref<automation::Object>   object ("Nothing" is a null Ref)
//   automation::Variant          variant
//
// A parameter taken by non-const reference (text::Text&, std::int16_t&) is
// by reference: the caller sees what the function leaves in it. Any other
// is by value. Results: void (none) or any of those types.
//
// A member reaches a member function of T or of a base of T, or a free
// function whose first parameter is T& (where the published member's form
// differs from the C++ one):
//
//   method(id, name, fn, {names})      called as a method
//   property(id, name, get, {names})   read only, with parameters if get has them
//   property(id, name, get, set)       read with get, written with set
//   field(id, name, &T::field)         a public field, read and written
//
// `property<std::int16_t>(...)` publishes a property under another type
// than get's own (a tick box's int value as a short).
// `.bindable()` after a member marks it as one a form document's bindings
// may call; the flag travels with the type library into the registry.
// `.also_method()` after a property lets callers call it like a method too
// (rs.Fields(0), lst.List(i)).

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/automation/object.h"

namespace automation {

namespace member_detail {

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
struct Traits<std::int32_t> {
  static constexpr ParamType type = ParamType::i4;
  static std::int32_t from(const Variant& v) { return v.to_i4(); }
  static Variant to(std::int32_t i) { return Variant(i); }
};
template <>
struct Traits<bool> {
  static constexpr ParamType type = ParamType::boolean;
  static bool from(const Variant& v) { return v.to_bool(); }
  static Variant to(bool b) { return Variant(b); }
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

// What a parameter's value is held in during the call: a text view views
// a text held for it.
template <class P>
struct Held {
  using type = P;
};
template <>
struct Held<text::TextView> {
  using type = text::Text;
};
template <class P>
using Value = typename Held<std::remove_cvref_t<P>>::type;

template <class... P>
struct Types {};

// The parts of a function a member may reach: the class it acts on, its
// result and its parameters after that class.
template <class F>
struct Signature;
template <class C, class R, class... P>
struct Signature<R (C::*)(P...)> {
  using Self = C;
  using Result = R;
  using Params = Types<P...>;
  static constexpr std::size_t arity = sizeof...(P);
};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const> {
  using Self = C;
  using Result = R;
  using Params = Types<P...>;
  static constexpr std::size_t arity = sizeof...(P);
};
template <class C, class R, class... P>
struct Signature<R (*)(C&, P...)> {
  using Self = std::remove_const_t<C>;
  using Result = R;
  using Params = Types<P...>;
  static constexpr std::size_t arity = sizeof...(P);
};

template <class... P>
std::vector<Param> params_of(Types<P...>, const std::vector<text::Text>& names) {
  std::vector<Param> out;
  std::size_t i = 0;
  ((out.push_back(Param{names[i++], Traits<Value<P>>::type, by_ref<P>})), ...);
  return out;
}

// The published type of a result: `V` when the table names one, else the
// C++ result's own.
template <class V, class R>
using Published = std::conditional_t<std::is_void_v<V>, Value<R>, V>;

// Calls `fn` on `self` with the arguments converted to its parameter types;
// by-reference parameters carry what the function left in them back to the
// caller.
template <class V, class T, class F, class... P, std::size_t... I>
Variant call_with(T& self, F fn, std::vector<Variant>& args, Types<P...>, std::index_sequence<I...>) {
  using R = typename Signature<F>::Result;
  std::tuple<Value<P>...> values{Traits<Value<P>>::from(args[I])...};
  Variant result;
  if constexpr (std::is_void_v<R>) {
    std::invoke(fn, self, std::get<I>(values)...);
  } else {
    using Out = Published<V, R>;
    result = Traits<Out>::to(static_cast<Out>(std::invoke(fn, self, std::get<I>(values)...)));
  }
  ((by_ref<P> ? void(args[I] = Traits<Value<P>>::to(std::get<I>(values))) : void()), ...);
  return result;
}

template <class V, class T, class F>
Variant call(T& self, F fn, std::vector<Variant>& args) {
  return call_with<V>(self, fn, args, typename Signature<F>::Params{},
                      std::make_index_sequence<Signature<F>::arity>{});
}

}  // namespace member_detail

// What an object's dispatch() needs of its member table, whatever class the
// table is for: lets a base class serve the tables of its derived classes.
class Dispatcher {
 public:
  virtual ~Dispatcher() = default;
  virtual const InterfaceInfo& info() const = 0;
  // `self` must be an object of the table's class.
  virtual Variant call(Object& self, const Member& member, unsigned kind, std::vector<Variant>& args) const = 0;
};

template <class T>
class MemberTable : public Dispatcher {
 public:
  using Call = std::function<Variant(T&, unsigned kind, std::vector<Variant>& args)>;

  MemberTable(text::Text interface_name, text::Text iid) {
    info_.name = std::move(interface_name);
    info_.iid = std::move(iid);
  }

  // A method; `names` are its parameter names in order.
  template <class F>
  MemberTable& method(DispId id, text::Text name, F fn, std::vector<text::Text> names = {}) {
    Member m = describe<void, F>(id, std::move(name), names);
    m.kinds = invoke_method;
    add(std::move(m), [fn](T& self, unsigned, std::vector<Variant>& args) {
      return member_detail::call<void>(self, fn, args);
    });
    return *this;
  }

  // A property read with `get`, which may take parameters (Collect(i)).
  // `V` is the published type where it differs from get's result type.
  template <class V = void, class G>
  MemberTable& property(DispId id, text::Text name, G get, std::vector<text::Text> names = {}) {
    static_assert(!std::is_void_v<typename member_detail::Signature<G>::Result>, "a property has a value");
    Member m = describe<V, G>(id, std::move(name), names);
    m.kinds = invoke_get;
    add(std::move(m), [get](T& self, unsigned, std::vector<Variant>& args) {
      return member_detail::call<V>(self, get, args);
    });
    return *this;
  }

  // A property read with `get` and written with `set` (put, or put_ref for
  // an object).
  template <class V = void, class G, class S>
  MemberTable& property(DispId id, text::Text name, G get, S set) {
    using namespace member_detail;
    static_assert(Signature<G>::arity == 0 && Signature<S>::arity == 1, "get takes nothing, set the value");
    static_assert(std::is_base_of_v<typename Signature<S>::Self, T>, "set is not a member of this class");
    using Out = Published<V, typename Signature<G>::Result>;
    Member m = describe<V, G>(id, std::move(name), {});
    m.kinds = invoke_get | (Traits<Out>::type == ParamType::object ? invoke_put_ref : invoke_put);
    add(std::move(m), [get, set](T& self, unsigned kind, std::vector<Variant>& args) {
      if (kind & (invoke_put | invoke_put_ref)) {
        std::invoke(set, self, Traits<Out>::from(args.back()));
        return Variant();
      }
      return member_detail::call<V>(self, get, args);
    });
    return *this;
  }

  // A public field read with get and written with put (values) or put_ref
  // (objects).
  template <class F>
  MemberTable& field(DispId id, text::Text name, F T::*field) {
    using namespace member_detail;
    Member m;
    m.id = id;
    m.name = std::move(name);
    m.kinds = invoke_get | (Traits<F>::type == ParamType::object ? invoke_put_ref : invoke_put);
    m.has_result = true;
    m.result = Traits<F>::type;
    add(std::move(m), [field](T& self, unsigned kind, std::vector<Variant>& args) {
      if (kind & invoke_get) return Traits<F>::to(self.*field);
      self.*field = Traits<F>::from(args.back());
      return Variant();
    });
    return *this;
  }

  // Marks the member added last as one a form's bindings may call;
  // `sources` says what a binding may pass for its first parameters.
  MemberTable& bindable(std::vector<BindingSource> sources = {}) {
    Member& m = info_.members.back();
    if (sources.size() > m.params.size())
      throw std::logic_error("member table: more binding sources than parameters of " + text::to_utf8(m.name));
    m.bindable = true;
    for (std::size_t i = 0; i < sources.size(); ++i) m.params[i].binding_source = sources[i];
    return *this;
  }

  // Lets the property added last be called as a method as well.
  MemberTable& also_method() {
    Member& m = info_.members.back();
    if (!(m.kinds & invoke_get)) throw std::logic_error("member table: not a property: " + text::to_utf8(m.name));
    m.kinds |= invoke_method;
    return *this;
  }

  const InterfaceInfo& info() const override { return info_; }

  // `member` is one of info().members, as Object::invoke hands it over.
  Variant call(T& self, const Member& member, unsigned kind, std::vector<Variant>& args) const {
    const Member* m = &member;
    const Member* first = info_.members.data();
    const std::less<const Member*> before;
    if (before(m, first) || !before(m, first + info_.members.size())) {
      // A member description from elsewhere (a copy): find ours by DISPID.
      m = info_.find(member.id);
      if (!m) raise(error::member_not_found, "对象不支持该属性或方法");
    }
    return calls_[static_cast<std::size_t>(m - first)](self, kind, args);
  }

  Variant call(Object& self, const Member& member, unsigned kind, std::vector<Variant>& args) const override {
    return call(dynamic_cast<T&>(self), member, kind, args);
  }

 private:
  // The member's id, name, parameters and result as the signature of `fn` gives them.
  template <class V, class F>
  static Member describe(DispId id, text::Text name, const std::vector<text::Text>& names) {
    using namespace member_detail;
    static_assert(std::is_base_of_v<typename Signature<F>::Self, T>, "not a member of this class");
    if (names.size() != Signature<F>::arity)
      throw std::logic_error("member table: parameter names do not match " + text::to_utf8(name));
    Member m;
    m.id = id;
    m.name = std::move(name);
    m.params = params_of(typename Signature<F>::Params{}, names);
    if constexpr (!std::is_void_v<typename Signature<F>::Result>) {
      m.has_result = true;
      m.result = Traits<Published<V, typename Signature<F>::Result>>::type;
    }
    return m;
  }

  void add(Member m, Call c) {
    for (const Member& other : info_.members)
      if (other.id == m.id) throw std::logic_error("member table: DISPID used twice in " + text::to_utf8(info_.name));
    info_.members.push_back(std::move(m));
    calls_.push_back(std::move(c));
  }

  InterfaceInfo info_;
  std::vector<Call> calls_;
};

}  // namespace automation
