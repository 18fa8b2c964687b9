#pragma once
// Reference-counted automation objects and late-bound dispatch.
//
// An object publishes an interface: a table of members, each with a DISPID,
// a name, how it may be invoked and its parameters. Callers reach members by
// DISPID or by name (case-insensitive, as late binding does). Arguments are
// passed as a vector of Variants in declared order; a by-reference parameter
// may be changed in place by the member and the caller sees the change.
// DISPID 0 is the default member: for a receiving control it is its text.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/error.h"
#include "platform/automation/variant.h"
#include "platform/text/text.h"

namespace automation {

using DispId = std::int32_t;
inline constexpr DispId dispid_value = 0;

enum InvokeKind : unsigned {
  invoke_method = 1,
  invoke_get = 2,
  invoke_put = 4,
  invoke_put_ref = 8,
};

enum class ParamType { variant, text, i2, i4, boolean, dbl, object };

// What a form document's binding may pass for a parameter of a bindable
// member: any argument of a fitting type, or only the document's own full
// path or file name (never a path the document chooses).
enum class BindingSource { any, document_path, document_name };

struct Param {
  text::Text name;
  ParamType type = ParamType::variant;
  bool by_ref = true;
  BindingSource binding_source = BindingSource::any;
};

struct Member {
  DispId id = 0;
  text::Text name;
  unsigned kinds = invoke_method;  // InvokeKind bits this member accepts
  std::vector<Param> params;
  bool has_result = false;
  ParamType result = ParamType::variant;
  // Whether a form document's bindings may call it: only the entry members
  // a form needs are. The others are for the libraries' own callers.
  bool bindable = false;
};

// What a type library says about one interface: its name and members in
// virtual-table order.
struct InterfaceInfo {
  text::Text name;
  text::Text iid;  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
  std::vector<Member> members;

  const Member* find(DispId id) const;
  const Member* find(text::TextView name) const;  // case-insensitive
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  void add_ref() noexcept { count_.fetch_add(1, std::memory_order_relaxed); }
  void release() noexcept {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
  }

  virtual const InterfaceInfo& interface_info() const = 0;

  // The dispatch entry. Checks the apartment, finds the member, checks the
  // invoke kind and the argument count, coerces arguments to their declared
  // types (writing coerced by-reference arguments back), then calls
  // dispatch(). Everything that goes wrong is an AutomationError.
  Variant invoke(DispId id, unsigned kind, std::vector<Variant>& args);
  Variant invoke(text::TextView name, unsigned kind, std::vector<Variant>& args);
  DispId id_of(text::TextView name) const;

  // Conveniences for callers inside the process.
  Variant call(text::TextView name, std::vector<Variant>& args) {
    return invoke(name, invoke_method | invoke_get, args);
  }
  Variant call(text::TextView name, std::vector<Variant>&& args = {}) {
    return call(name, args);
  }
  Variant get(text::TextView name);
  void put(text::TextView name, Variant value);
  void put_ref(text::TextView name, Variant value);

  // Default member (DISPID 0) read and written as text: what a receiving
  // control holds.
  text::Text default_text();
  void set_default_text(text::TextView value);

 protected:
  // Called with a member of interface_info() and arguments already coerced.
  // For a put, the new value is the last argument.
  virtual Variant dispatch(const Member& member, unsigned kind, std::vector<Variant>& args) = 0;

 private:
  std::atomic<long> count_{0};
};

// Intrusive owning reference.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  explicit Ref(T* p) : p_(p) { if (p_) p_->add_ref(); }
  Ref(const Ref& o) : p_(o.p_) { if (p_) p_->add_ref(); }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : p_(o.get()) { if (p_) p_->add_ref(); }
  ~Ref() { if (p_) p_->release(); }
  Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }

  T* get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }

 private:
  T* p_ = nullptr;
};

template <class T, class... A>
Ref<T> make_object(A&&... args) {
  return Ref<T>(new T(std::forward<A>(args)...));
}

// The thread that owns the apartment: the first thread that enters it (the
// host's UI thread, or the Application's creator). Any other thread that
// invokes a member gets error::wrong_thread.
void enter_apartment();
// Lets every thread in: for a UNO client of Writer, whose dialogs' events
// the bridge delivers on threads of its own, one at a time as Writer's own
// thread sends them.
void open_apartment();
bool in_apartment() noexcept;
void check_apartment();

}  // namespace automation
