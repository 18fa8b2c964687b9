// The edition libraries as automation servers: registered with their own
// DllRegisterServer, created by ProgID, called by name, unloaded when idle,
// and the two editions side by side in one process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/automation/registry.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using namespace automation;

namespace {

const fs::path kelvane = FD_KELVANE_LIBRARY;
const fs::path tavrin = FD_TAVRIN_LIBRARY;

class Servers : public ::testing::Test {
 protected:
  void SetUp() override {
    enter_apartment();
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    register_server(kelvane);
    register_server(tavrin);
  }
  void TearDown() override { free_unused_libraries(); }
  fixtures::ScratchDir scratch;
  const fs::path& home = scratch.path();
};

Variant call(const Ref<Object>& o, const char16_t* member, std::vector<Variant> args = {}) {
  return o->call(member, args);
}

}  // namespace

TEST_F(Servers, RegistrationNamesEachClassItsLibraryAndItsMembers) {
  Registry reg;
  const auto cls = reg.find_class(*reg.clsid_of(u"Brenlow.Tavrin"));
  ASSERT_TRUE(cls);
  EXPECT_EQ(fs::path(cls->server), fs::canonical(kelvane));
  EXPECT_EQ(cls->threading_model, u"Apartment");
  const auto lib = reg.find_typelib(cls->typelib);
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->name, u"Brenlow");
  EXPECT_EQ(lib->major_version, 1);
  EXPECT_EQ(lib->minor_version, 0);
  EXPECT_EQ(reg.find_typelib(reg.find_class(*reg.clsid_of(u"Quendal.Sys_ConnDb"))->typelib)->name, u"Quendal");

  const auto info = registered_interface(u"Quendal.Tavrin");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->name, u"_Tavrin");
  ASSERT_TRUE(info->find(u"File_Protect"));
  EXPECT_EQ(info->find(u"File_Protect")->id, 0x60030008);
  EXPECT_FALSE(info->find(u"ShowForm_ZYXL"));

  // No GUID is shared between the classes, interfaces and libraries.
  std::set<text::Text> guids;
  for (const ClassEntry& e : reg.classes()) {
    guids.insert(e.clsid);
    guids.insert(e.interface_iid);
    guids.insert(e.typelib);
  }
  EXPECT_EQ(reg.classes().size(), 4u);
  EXPECT_EQ(guids.size(), 10u);
}

TEST_F(Servers, UnregisteringOneEditionLeavesTheOther) {
  const auto removed = unregister_server(kelvane);
  std::set<text::Text> names;
  for (const ClassEntry& e : removed) names.insert(e.progid);
  EXPECT_EQ(names, (std::set<text::Text>{u"Brenlow.Tavrin", u"Brenlow.Sys_ConnDb"}));

  Registry reg;
  EXPECT_FALSE(reg.clsid_of(u"Brenlow.Tavrin"));
  EXPECT_FALSE(registered_interface(u"Brenlow.Sys_ConnDb"));
  EXPECT_TRUE(registered_interface(u"Quendal.Tavrin"));
  EXPECT_EQ(reg.classes().size(), 2u);
  // Only the other edition's keys remain on disk.
  int files = 0;
  for (const auto& f : fs::recursive_directory_iterator(Registry::default_root()))
    if (f.is_regular_file()) ++files;
  EXPECT_EQ(files, 5);  // two ProgIDs, two CLSIDs, one type library

  EXPECT_THROW(create_object(u"Brenlow.Tavrin"), AutomationError);
  EXPECT_TRUE(create_object(u"Quendal.Tavrin"));
}

TEST_F(Servers, UnknownProgIdCannotBeCreated) {
  for (const char16_t* progid : {u"Nobody.Here", u"../Brenlow.Tavrin", u""}) {
    try {
      create_object(progid);
      FAIL() << text::to_utf8(progid);
    } catch (const AutomationError& e) {
      EXPECT_EQ(e.number(), error::cannot_create_object);
      EXPECT_EQ(e.description(), u"ActiveX 部件不能创建对象: " + text::Text(progid));
    }
  }
}

TEST_F(Servers, MissingLibraryIsReportedWithTheReason) {
  Registry reg;
  ClassEntry e = *reg.find_class(*reg.clsid_of(u"Quendal.Tavrin"));
  e.server = u"/nonexistent/libTavrin.so";
  reg.write_class(e);
  try {
    create_object(u"Quendal.Tavrin");
    FAIL();
  } catch (const AutomationError& err) {
    EXPECT_EQ(err.number(), error::cannot_create_object);
    EXPECT_NE(text::to_utf8(err.description()).find("/nonexistent/libTavrin.so"), std::string::npos);
  }
}

TEST_F(Servers, CallsByNameWithCoercedByValueArguments) {
  const Ref<Object> conn = create_object(u"Brenlow.Sys_ConnDb");
  struct Case {
    Variant in;
    text::Text path;
  } cases[] = {{u"C:\\a\\b.doc", u"C:\\a\\"},
               {u"b.doc", u""},
               {u"/home/u/form.docx", u"/home/u/"},
               {u"C:\\", u"C:\\"},
               {u"a/b\\c.doc", u"a/b\\"},
               {Variant(std::int32_t(42)), u""}};
  for (const Case& c : cases) {
    std::vector<Variant> args{c.in};
    EXPECT_EQ(conn->call(u"getpath", args), Variant(c.path)) << c.in.describe();
    EXPECT_EQ(args[0], c.in) << "a by-value argument comes back as it went";
  }
  try {
    call(conn, u"GetPath");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::wrong_argument_count);
  }
  try {
    call(conn, u"ShowForm_JJZZ");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::member_not_found);
  }
}

TEST_F(Servers, EditionsPublishTheirOwnMembers) {
  const Ref<Object> special = create_object(u"Brenlow.Tavrin");
  const Ref<Object> general = create_object(u"Quendal.Tavrin");
  EXPECT_NO_THROW(special->id_of(u"UnProtect"));
  EXPECT_THROW(special->id_of(u"File_UnProtect"), AutomationError);
  EXPECT_NO_THROW(general->id_of(u"File_UnProtect"));
  EXPECT_THROW(general->id_of(u"ShowForm_CGJL"), AutomationError);
  EXPECT_EQ(special->interface_info().find(u"ShowForm_JL")->params.size(), 2u);
  EXPECT_EQ(general->interface_info().find(u"ShowForm_JL")->params.size(), 1u);
}

TEST_F(Servers, BothEditionsLoadSideBySideWithTheirOwnSettings) {
  const Ref<Object> special = create_object(u"Brenlow.Tavrin");
  const Ref<Object> general = create_object(u"Quendal.Tavrin");
  EXPECT_EQ(loaded_server_count(), 2);
  // Each library reads the settings beside itself.
  EXPECT_EQ(call(special, u"Set_SBM"), Variant(u"samplecodek"));
  EXPECT_EQ(call(general, u"Set_SBM"), Variant(u"samplecodet"));
  // The public fields of one object are its own.
  special->put(u"strConn", Variant(u"special"));
  EXPECT_EQ(special->get(u"strConn"), Variant(u"special"));
  EXPECT_EQ(general->get(u"strConn"), Variant(u""));
  const Ref<Object> second = create_object(u"Brenlow.Tavrin");
  EXPECT_EQ(second->get(u"strConn"), Variant(u""));
  // objConn takes an object by reference, and Nothing.
  special->put_ref(u"objConn", Variant(second));
  EXPECT_EQ(special->get(u"objConn"), Variant(second));
  special->put_ref(u"objConn", Variant());
  EXPECT_TRUE(special->get(u"objConn").is_empty());
  EXPECT_THROW(special->put(u"objConn", Variant(u"x")), AutomationError);
}

TEST_F(Servers, LibraryStaysLoadedWhileAnObjectOfItLives) {
  Ref<Object> special = create_object(u"Brenlow.Tavrin");
  {
    Ref<Object> general = create_object(u"Quendal.Sys_ConnDb");
  }
  EXPECT_EQ(loaded_server_count(), 2);
  EXPECT_EQ(free_unused_libraries(), 1);  // only the general edition is idle
  EXPECT_EQ(loaded_server_count(), 1);
  EXPECT_EQ(call(special, u"Set_SBM"), Variant(u"samplecodek"));
  special = nullptr;
  EXPECT_EQ(free_unused_libraries(), 1);
  EXPECT_EQ(loaded_server_count(), 0);
  // Loaded again on demand.
  EXPECT_EQ(call(create_object(u"Brenlow.Tavrin"), u"Set_SBM"), Variant(u"samplecodek"));
}

TEST_F(Servers, CallsFromAnotherThreadAreRefused) {
  const Ref<Object> conn = create_object(u"Quendal.Sys_ConnDb");
  std::int32_t call_error = 0, create_error = 0;
  std::thread([&] {
    try {
      call(conn, u"GetPath", {Variant(u"C:\\a\\b.doc")});
    } catch (const AutomationError& e) {
      call_error = e.number();
    }
    try {
      create_object(u"Quendal.Tavrin");
    } catch (const AutomationError& e) {
      create_error = e.number();
    }
  }).join();
  EXPECT_EQ(call_error, error::wrong_thread);
  EXPECT_EQ(create_error, error::wrong_thread);
  EXPECT_EQ(call(conn, u"GetPath", {Variant(u"C:\\a\\b.doc")}), Variant(u"C:\\a\\"));
}
