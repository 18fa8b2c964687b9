// What a member table does between a late-bound call and a C++ method:
// coercion to the declared types, by-reference write-back, by-value
// isolation, fields, and the errors of a bad call.
#include <gtest/gtest.h>

#include "core/member_table.h"

using namespace automation;

namespace {

class Probe : public Object {
 public:
  text::Text name;
  Ref<Object> target;
  int calls = 0;

  // Doubles n, appends "!" to t, changes its by-value copy of v.
  Variant Touch(std::int16_t& n, text::Text& t, text::Text v) {
    ++calls;
    n = static_cast<std::int16_t>(n * 2);
    t += u"!";
    v += u"?";
    return Variant(v);
  }
  void Keep(Ref<Object>& o) { target = o; o = nullptr; }

  const InterfaceInfo& interface_info() const override { return table().info(); }

 protected:
  Variant dispatch(const Member& m, unsigned kind, std::vector<Variant>& args) override {
    return table().call(*this, m, kind, args);
  }

 private:
  static const core::MemberTable<Probe>& table() {
    static const core::MemberTable<Probe> t = [] {
      core::MemberTable<Probe> t(u"_Probe", u"{00000000-0000-0000-0000-000000000001}");
      t.field(0, u"name", &Probe::name)
          .field(1, u"target", &Probe::target)
          .method(2, u"Touch", &Probe::Touch, {u"n", u"t", u"v"})
          .method(3, u"Keep", &Probe::Keep, {u"o"});
      return t;
    }();
    return t;
  }
};

}  // namespace

TEST(MemberTable, ByReferenceArgumentsComeBackCoercedAndChanged) {
  auto p = make_object<Probe>();
  std::vector<Variant> args{Variant(u"21"), Variant(std::int32_t(5)), Variant(u"v")};
  EXPECT_EQ(p->call(u"touch", args), Variant(u"v?"));
  EXPECT_EQ(args[0], Variant(std::int16_t(42)));  // "21" became a short and came back doubled
  EXPECT_EQ(args[1], Variant(u"5!"));             // 5 became text
  EXPECT_EQ(args[2], Variant(u"v"));              // by value: untouched
}

TEST(MemberTable, FailedCoercionLeavesTheCallerAsItWas) {
  auto p = make_object<Probe>();
  struct Case {
    std::vector<Variant> args;
    std::int32_t error;
  } cases[] = {
      {{Variant(u"abc"), Variant(u"t"), Variant(u"v")}, error::type_mismatch},
      {{Variant(std::int32_t(70000)), Variant(u"t"), Variant(u"v")}, 6},  // overflow of a short
      {{Variant::null(), Variant(u"t"), Variant(u"v")}, error::invalid_use_of_null},
      {{Variant(u"1"), Variant(u"t")}, error::wrong_argument_count},
  };
  for (Case& c : cases) {
    const std::vector<Variant> before = c.args;
    try {
      p->call(u"Touch", c.args);
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), c.error);
    }
    EXPECT_EQ(c.args, before);
  }
  EXPECT_EQ(p->calls, 0);
  try {
    p->call(u"Nope");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::member_not_found);
  }
}

TEST(MemberTable, FieldsAndObjectParameters) {
  auto p = make_object<Probe>();
  p->put(u"name", Variant(std::int16_t(7)));  // a value field takes any value as text
  EXPECT_EQ(p->get(u"name"), Variant(u"7"));
  auto other = make_object<Probe>();
  p->put_ref(u"target", Variant(other));
  EXPECT_EQ(p->get(u"target"), Variant(other));
  EXPECT_THROW(p->put(u"target", Variant(other)), AutomationError);  // objects are set by reference
  EXPECT_THROW(p->put_ref(u"target", Variant(u"text")), AutomationError);

  std::vector<Variant> args{Variant(other)};
  p->call(u"Keep", args);
  EXPECT_TRUE(args[0].is_empty());  // the method set its by-ref object to Nothing
  EXPECT_EQ(p->target, Ref<Object>(other));
  std::vector<Variant> text_arg{Variant(u"x")};
  try {
    p->call(u"Keep", text_arg);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::object_required);
  }
}

TEST(MemberTable, ParameterNamesMustMatchTheSignature) {
  core::MemberTable<Probe> t(u"_Bad", u"{00000000-0000-0000-0000-000000000002}");
  EXPECT_THROW(t.method(2, u"Touch", &Probe::Touch, {u"n"}), std::logic_error);
  t.method(2, u"Touch", &Probe::Touch, {u"n", u"t", u"v"});
  EXPECT_THROW(t.method(2, u"Keep", &Probe::Keep, {u"o"}), std::logic_error);  // DISPID used twice
}
