#include "platform/automation/variant.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/automation/object.h"

namespace automation {

namespace {

[[noreturn]] void mismatch() { raise(error::type_mismatch, "类型不匹配"); }
[[noreturn]] void null_use() { raise(error::invalid_use_of_null, "无效使用 Null"); }

text::Text double_text(double d) {
  if (d == std::floor(d) && std::fabs(d) < 1e15) return text::number(static_cast<long long>(d));
  std::string s = std::to_string(d);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return text::from_utf8(s);
}

double parse_number(const text::Text& t) {
  const std::string s = text::to_utf8(text::trim(t));
  if (s.empty()) mismatch();
  std::size_t used = 0;
  double d = 0;
  try {
    d = std::stod(s, &used);
  } catch (...) {
    mismatch();
  }
  if (used != s.size()) mismatch();
  return d;
}

}  // namespace

Variant::Variant(const Ref<Object>& o) {
  if (o) {
    o->add_ref();
    v_ = ObjectHolder{o.get()};
  }
}

Variant::Variant(const Variant& other) : v_(other.v_) {
  if (auto* h = std::get_if<ObjectHolder>(&v_)) h->p->add_ref();
}

Variant::Variant(Variant&& other) noexcept : v_(std::move(other.v_)) { other.v_ = Empty{}; }

Variant& Variant::operator=(const Variant& other) {
  if (this != &other) {
    Variant copy(other);
    *this = std::move(copy);
  }
  return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    if (auto* h = std::get_if<ObjectHolder>(&v_)) h->p->release();
    v_ = std::move(other.v_);
    other.v_ = Empty{};
  }
  return *this;
}

Variant::~Variant() {
  if (auto* h = std::get_if<ObjectHolder>(&v_)) h->p->release();
}

Object* Variant::object_ptr() const {
  if (auto* h = std::get_if<ObjectHolder>(&v_)) return h->p;
  return nullptr;
}

Ref<Object> Variant::to_object() const {
  if (auto* p = object_ptr()) return Ref<Object>(p);
  raise(error::object_required, "缺少对象");
}

text::Text Variant::to_text() const {
  switch (type()) {
    case Type::empty: return {};
    case Type::null: null_use();
    case Type::boolean: return std::get<bool>(v_) ? u"True" : u"False";
    case Type::i2: return text::number(std::get<std::int16_t>(v_));
    case Type::i4: return text::number(std::get<std::int32_t>(v_));
    case Type::dbl: return double_text(std::get<double>(v_));
    case Type::text: return std::get<text::Text>(v_);
    case Type::object: {
      std::vector<Variant> none;
      return object_ptr()->invoke(dispid_value, invoke_get, none).to_text();
    }
  }
  mismatch();
}

double Variant::to_double() const {
  switch (type()) {
    case Type::empty: return 0;
    case Type::null: null_use();
    case Type::boolean: return std::get<bool>(v_) ? -1 : 0;
    case Type::i2: return std::get<std::int16_t>(v_);
    case Type::i4: return std::get<std::int32_t>(v_);
    case Type::dbl: return std::get<double>(v_);
    case Type::text: return parse_number(std::get<text::Text>(v_));
    case Type::object: {
      std::vector<Variant> none;
      return object_ptr()->invoke(dispid_value, invoke_get, none).to_double();
    }
  }
  mismatch();
}

std::int32_t Variant::to_i4() const {
  if (type() == Type::i4) return std::get<std::int32_t>(v_);
  if (type() == Type::i2) return std::get<std::int16_t>(v_);
  const double d = std::nearbyint(to_double());  // banker's rounding, as CLng does
  if (d < std::numeric_limits<std::int32_t>::min() || d > std::numeric_limits<std::int32_t>::max())
    raise(6, "溢出");
  return static_cast<std::int32_t>(d);
}

std::int16_t Variant::to_i2() const {
  const std::int32_t i = to_i4();
  if (i < std::numeric_limits<std::int16_t>::min() || i > std::numeric_limits<std::int16_t>::max())
    raise(6, "溢出");
  return static_cast<std::int16_t>(i);
}

bool Variant::to_bool() const {
  switch (type()) {
    case Type::boolean: return std::get<bool>(v_);
    case Type::text: {
      const text::Text t = text::trim(std::get<text::Text>(v_));
      if (t == u"True" || t == u"true" || t == u"TRUE") return true;
      if (t == u"False" || t == u"false" || t == u"FALSE") return false;
      return to_double() != 0;
    }
    case Type::null: null_use();
    default: return to_double() != 0;
  }
}

bool Variant::operator==(const Variant& other) const {
  if (type() != other.type()) return false;
  if (is_object()) return object_ptr() == other.object_ptr();
  return v_ == other.v_;
}

bool Variant::ObjectHolder::operator==(const ObjectHolder&) const = default;

std::string Variant::describe() const {
  switch (type()) {
    case Type::empty: return "empty";
    case Type::null: return "null";
    case Type::boolean: return std::get<bool>(v_) ? "bool:True" : "bool:False";
    case Type::i2: return "i2:" + std::to_string(std::get<std::int16_t>(v_));
    case Type::i4: return "i4:" + std::to_string(std::get<std::int32_t>(v_));
    case Type::dbl: return "double:" + text::to_utf8(double_text(std::get<double>(v_)));
    case Type::text: return "text:" + text::to_utf8(std::get<text::Text>(v_));
    case Type::object: return "object:" + text::to_utf8(object_ptr()->interface_info().name);
  }
  return "?";
}

}  // namespace automation
