// The class registry's store: keys written, read back and removed, and
// names that must never become file names.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/automation/registry.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using namespace automation;

namespace {

class RegistryStore : public ::testing::Test {
 protected:
  fixtures::ScratchDir scratch;
  fs::path root = scratch / "registry";  // not there yet
};

ClassEntry sample_class() {
  return {u"Sample.Thing", u"{11111111-2222-3333-4444-555555555555}", u"Thing", u"/opt/x/libSample.so",
          u"Apartment", u"{AAAAAAAA-2222-3333-4444-555555555555}", u"{BBBBBBBB-2222-3333-4444-555555555555}"};
}

}  // namespace

TEST_F(RegistryStore, ClassAndTypeLibraryRoundTrip) {
  Registry reg(root);
  reg.write_class(sample_class());
  InterfaceInfo info{u"_Thing",
                     u"{BBBBBBBB-2222-3333-4444-555555555555}",
                     {Member{0x40030000, u"strConn", invoke_get | invoke_put, {}, true, ParamType::text},
                      Member{0x60030004,
                             u"GetPath",
                             invoke_method,
                             {Param{u"strFullName", ParamType::text, false, BindingSource::document_path},
                              Param{u"Num", ParamType::i2, true}},
                             true,
                             ParamType::variant,
                             true},
                      Member{0x60030007, u"Nothing", invoke_method, {}, false, ParamType::variant}}};
  reg.write_typelib({u"{AAAAAAAA-2222-3333-4444-555555555555}", u"Sample", 1, 0, u"/opt/x/libSample.so", {info}});

  EXPECT_EQ(reg.clsid_of(u"Sample.Thing"), u"{11111111-2222-3333-4444-555555555555}");
  auto cls = reg.find_class(u"{11111111-2222-3333-4444-555555555555}");
  ASSERT_TRUE(cls);
  EXPECT_EQ(cls->server, u"/opt/x/libSample.so");
  EXPECT_EQ(cls->threading_model, u"Apartment");
  EXPECT_EQ(cls->interface_iid, u"{BBBBBBBB-2222-3333-4444-555555555555}");

  auto lib = reg.find_typelib(u"{AAAAAAAA-2222-3333-4444-555555555555}");
  ASSERT_TRUE(lib);
  EXPECT_EQ(lib->name, u"Sample");
  EXPECT_EQ(lib->major_version, 1);
  EXPECT_EQ(lib->minor_version, 0);
  ASSERT_EQ(lib->interfaces.size(), 1u);
  const auto& members = lib->interfaces[0].members;
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].kinds, invoke_get | invoke_put);
  EXPECT_EQ(members[1].id, 0x60030004);
  EXPECT_EQ(members[1].params[0].name, u"strFullName");
  EXPECT_FALSE(members[1].params[0].by_ref);
  EXPECT_EQ(members[1].params[1].type, ParamType::i2);
  EXPECT_TRUE(members[1].params[1].by_ref);
  EXPECT_TRUE(members[1].has_result);
  EXPECT_FALSE(members[2].has_result);
  // What a form's bindings may call, and pass, travels with the member.
  EXPECT_TRUE(members[1].bindable);
  EXPECT_FALSE(members[2].bindable);
  EXPECT_EQ(members[1].params[0].binding_source, BindingSource::document_path);
  EXPECT_EQ(members[1].params[1].binding_source, BindingSource::any);

  // Nothing but the keys themselves is left in the folders (no temp files).
  int files = 0;
  for (const auto& f : fs::recursive_directory_iterator(root))
    if (f.is_regular_file()) {
      ++files;
      EXPECT_EQ(f.path().extension(), ".json") << f.path();
    }
  EXPECT_EQ(files, 3);

  EXPECT_TRUE(reg.remove_class(cls->clsid, cls->progid));
  EXPECT_TRUE(reg.remove_typelib(lib->libid));
  EXPECT_FALSE(reg.clsid_of(u"Sample.Thing"));
  EXPECT_FALSE(reg.find_class(cls->clsid));
  EXPECT_FALSE(reg.remove_class(cls->clsid, cls->progid));
}

TEST_F(RegistryStore, ProgIdTakenOverByAnotherClassIsNotRemovedWithTheOldOne) {
  Registry reg(root);
  ClassEntry old = sample_class();
  reg.write_class(old);
  ClassEntry other = old;
  other.clsid = u"{22222222-2222-3333-4444-555555555555}";
  reg.write_class(other);  // the ProgID now names the other class
  reg.remove_class(old.clsid, old.progid);
  EXPECT_EQ(reg.clsid_of(old.progid), other.clsid);
  EXPECT_TRUE(reg.find_class(other.clsid));
}

TEST_F(RegistryStore, NamesThatCouldEscapeTheFolderAreRefused) {
  Registry reg(root);
  for (const char16_t* bad : {u"../x", u"a/b", u"", u".hidden", u"a b", u"x\\y"}) {
    EXPECT_FALSE(is_valid_progid(bad));
    EXPECT_FALSE(reg.clsid_of(bad));
    ClassEntry e = sample_class();
    e.progid = bad;
    EXPECT_THROW(reg.write_class(e), AutomationError);
  }
  EXPECT_TRUE(is_valid_progid(u"Brenlow.Sys_ConnDb"));
  EXPECT_FALSE(is_valid_guid(u"{11111111-2222-3333-4444-55555555555}"));
  EXPECT_FALSE(is_valid_guid(u"{../../../../etc/passwd-aaaaaaaaaaaaaa}"));
  EXPECT_FALSE(reg.find_class(u"../clsid/x"));
}

TEST_F(RegistryStore, DamagedKeyIsAnErrorNamingTheFile) {
  Registry reg(root);
  reg.write_class(sample_class());
  std::ofstream(root / "clsid" / "{11111111-2222-3333-4444-555555555555}.json") << "{not json";
  try {
    reg.find_class(u"{11111111-2222-3333-4444-555555555555}");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::file_error);
    EXPECT_NE(std::string(e.what()).find("{11111111-2222-3333-4444-555555555555}.json"), std::string::npos);
  }
  EXPECT_TRUE(reg.classes().empty());  // listed without the damaged key, and without failing
  // CreateObject turns it into "cannot create".
  try {
    create_object(u"Sample.Thing", reg);
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::cannot_create_object);
  }
}

TEST_F(RegistryStore, DefaultRootFollowsXdgDataHome) {
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("XDG_DATA_HOME", root.c_str(), 1);
  EXPECT_EQ(Registry::default_root(), root / "formdesk" / "registry");
  ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  ::setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(Registry::default_root(), fs::path("/home/someone/.local/share/formdesk/registry"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Registry::default_root(), fs::path("/home/someone/.local/share/formdesk/registry"));
  ::setenv("HOME", home.c_str(), 1);
}
