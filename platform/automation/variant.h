#pragma once
// The value type of late-bound calls: empty, null, Boolean, 16- and 32-bit
// integers, double, text or an object reference.

#include <cstdint>
#include <variant>

#include "platform/text/text.h"

namespace automation {

class Object;
template <class T>
class Ref;

class Variant {
 public:
  enum class Type { empty, null, boolean, i2, i4, dbl, text, object };

  Variant() = default;
  Variant(bool b) : v_(b) {}
  Variant(std::int16_t i) : v_(i) {}
  Variant(std::int32_t i) : v_(i) {}
  Variant(double d) : v_(d) {}
  Variant(text::Text t) : v_(std::move(t)) {}
  Variant(const char16_t* t) : v_(text::Text(t)) {}
  Variant(text::TextView t) : v_(text::Text(t)) {}
  Variant(const Ref<Object>& o);
  template <class T>
  Variant(const Ref<T>& o) : Variant(Ref<Object>(o)) {}
  Variant(const Variant&);
  Variant(Variant&&) noexcept;
  Variant& operator=(const Variant&);
  Variant& operator=(Variant&&) noexcept;
  ~Variant();

  static Variant null() { Variant v; v.v_ = Null{}; return v; }

  Type type() const { return static_cast<Type>(v_.index()); }
  bool is_empty() const { return type() == Type::empty; }
  bool is_null() const { return type() == Type::null; }
  bool is_object() const { return type() == Type::object; }
  bool is_text() const { return type() == Type::text; }

  // Coercions as a late-bound call makes them. They raise type_mismatch (13)
  // when no conversion exists, invalid_use_of_null (94) for null, and read an
  // object's default member for text, number and Boolean conversions.
  text::Text to_text() const;
  std::int16_t to_i2() const;
  std::int32_t to_i4() const;
  double to_double() const;
  bool to_bool() const;
  Ref<Object> to_object() const;  // object_required (424) unless an object
  Object* object_ptr() const;     // nullptr unless an object

  // Strict equality of type and value; objects compare by identity.
  bool operator==(const Variant& other) const;

  // For logs and tests: UTF-8, e.g. "text:abc", "bool:True", "i2:3", "object".
  std::string describe() const;

 private:
  struct Empty { bool operator==(const Empty&) const = default; };
  struct Null { bool operator==(const Null&) const = default; };
  struct ObjectHolder {
    Object* p = nullptr;
    bool operator==(const ObjectHolder&) const;
  };
  std::variant<Empty, Null, bool, std::int16_t, std::int32_t, double, text::Text, ObjectHolder> v_;
};

}  // namespace automation
