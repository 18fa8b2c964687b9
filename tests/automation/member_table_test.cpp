// What a member table does between a late-bound call and a C++ method:
// coercion to the declared types, by-reference write-back, by-value
// isolation, fields, properties, and the errors of a bad call.
#include <gtest/gtest.h>

#include "platform/automation/member_table.h"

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
  static const MemberTable<Probe>& table() {
    static const MemberTable<Probe> t = [] {
      MemberTable<Probe> t(u"_Probe", u"{00000000-0000-0000-0000-000000000001}");
      t.field(0, u"name", &Probe::name)
          .field(1, u"target", &Probe::target)
          .method(2, u"Touch", &Probe::Touch, {u"n", u"t", u"v"})
          .method(3, u"Keep", &Probe::Keep, {u"o"});
      return t;
    }();
    return t;
  }
};

// Properties over getters and setters, some of them a base class's, and a
// published member that reaches a free function.
class Dial : public Object {
 public:
  bool on() const { return on_; }
  void set_on(bool on) { on_ = on; }
  const InterfaceInfo& interface_info() const override { return members().info(); }

 protected:
  // The derived class's table, served here.
  virtual const Dispatcher& members() const = 0;
  Variant dispatch(const Member& m, unsigned kind, std::vector<Variant>& args) override {
    return members().call(*this, m, kind, args);
  }

 private:
  bool on_ = false;
};

class Gauge : public Dial {
 public:
  int level() const { return level_; }
  void set_level(int level) { level_ = level; }
  text::Text mark(int i) const { return i == 1 ? u"one" : u""; }
  void add(text::TextView t) { added += t; }
  text::Text added;

 protected:
  const Dispatcher& members() const override {
    static const MemberTable<Gauge> t = [] {
      MemberTable<Gauge> t(u"Gauge", u"");
      t.property<std::int16_t>(0, u"Level", &Gauge::level, &Gauge::set_level)
          .property(1, u"On", &Dial::on, &Dial::set_on)
          .property(2, u"Mark", &Gauge::mark, {u"Index"})
          .also_method()
          .property(3, u"Count", &Gauge::level)
          .method(4, u"Add", &Gauge::add, {u"Item"})
          .method(5, u"Swap", &swap, {u"Value"});
      return t;
    }();
    return t;
  }

 private:
  // Returns the level and takes the caller's value in its place.
  static std::int32_t swap(Gauge& g, std::int32_t& value) {
    const int before = g.level_;
    g.level_ = value;
    value = before;
    return before;
  }
  int level_ = 0;
};

}  // namespace

TEST(MemberTable, PropertiesTakeTheirTypesFromTheGetterOrTheTable) {
  auto g = make_object<Gauge>();
  const InterfaceInfo& info = g->interface_info();
  struct Expected {
    const char16_t* name;
    unsigned kinds;
    ParamType result;
  } expected[] = {
      {u"Level", invoke_get | invoke_put, ParamType::i2}, {u"On", invoke_get | invoke_put, ParamType::boolean},
      {u"Mark", invoke_get | invoke_method, ParamType::text}, {u"Count", invoke_get, ParamType::i4},
      {u"Swap", invoke_method, ParamType::i4},
  };
  for (const Expected& e : expected) {
    const Member* m = info.find(e.name);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kinds, e.kinds);
    EXPECT_TRUE(m->has_result);
    EXPECT_EQ(m->result, e.result);
  }
  EXPECT_FALSE(info.find(u"Mark")->params[0].by_ref);
  EXPECT_FALSE(info.find(u"Add")->has_result);
  EXPECT_EQ(info.find(u"Add")->params[0].type, ParamType::text);

  g->put(u"Level", Variant(u"7"));
  EXPECT_EQ(g->level(), 7);
  EXPECT_EQ(g->get(u"Level"), Variant(std::int16_t(7)));
  EXPECT_EQ(g->get(u"Count"), Variant(std::int32_t(7)));
  EXPECT_THROW(g->put(u"Count", Variant(std::int32_t(1))), AutomationError);  // read only
  g->put(u"On", Variant(std::int32_t(-1)));
  EXPECT_TRUE(g->on());
  EXPECT_EQ(g->call(u"Mark", {Variant(u"1")}), Variant(u"one"));
  std::vector<Variant> index{Variant(std::int32_t(2))};
  EXPECT_EQ(g->invoke(u"Mark", invoke_get, index), Variant(u""));
  g->call(u"Add", {Variant(std::int16_t(12))});
  EXPECT_EQ(g->added, u"12");

  std::vector<Variant> value{Variant(u"3")};
  EXPECT_EQ(g->call(u"Swap", value), Variant(std::int32_t(7)));
  EXPECT_EQ(value[0], Variant(std::int32_t(7)));
  EXPECT_EQ(g->level(), 3);
}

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
  MemberTable<Probe> t(u"_Bad", u"{00000000-0000-0000-0000-000000000002}");
  EXPECT_THROW(t.method(2, u"Touch", &Probe::Touch, {u"n"}), std::logic_error);
  t.method(2, u"Touch", &Probe::Touch, {u"n", u"t", u"v"});
  EXPECT_THROW(t.method(2, u"Keep", &Probe::Keep, {u"o"}), std::logic_error);  // DISPID used twice
  EXPECT_THROW(t.also_method(), std::logic_error);  // Touch is no property
}
