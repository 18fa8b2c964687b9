// First run: the user's own copy of the form, made once and then kept, and
// the edition libraries registered only when they are not.

#include <gtest/gtest.h>

#include <fstream>

#include "host/script/installation.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;

class FirstRun : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
  }
  fixtures::ScratchDir folder;
  const host::Installation built{FD_BUILD_DIR};
};

// A new form is the edition's template under the name asked for, and a
// second one never overwrites the first (what the user filled in stays).
TEST_F(FirstRun, ANewFormIsTheTemplateAndNeverOverwritesAForm) {
  const fs::path documents = folder.path() / "文档";
  const fs::path first = host::new_form_from_template(built, "Kelvane", documents, "特别资助申请书");
  EXPECT_EQ(first, documents / fs::u8path("特别资助申请书.docx"));
  EXPECT_EQ(fs::file_size(first), fs::file_size(built.form_template("Kelvane")));
  { std::ofstream(first, std::ios::app) << "filled in"; }
  const auto size = fs::file_size(first);
  EXPECT_EQ(host::new_form_from_template(built, "Kelvane", documents, "特别资助申请书"),
            documents / fs::u8path("特别资助申请书 (2).docx"));
  EXPECT_EQ(fs::file_size(first), size);

  const host::Installation elsewhere{folder.path() / "nowhere"};
  try {
    host::new_form_from_template(elsewhere, "Tavrin", documents, "面上资助申请书");
    ADD_FAILURE() << "no template, yet a form";
  } catch (const automation::AutomationError& e) {
    EXPECT_NE(std::string(e.what()).find("Tavrin.docx"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(documents / fs::u8path("面上资助申请书.docx")));
}

TEST_F(FirstRun, EditionsAreRegisteredOnlyWhenTheyAreNot) {
  const automation::Registry registry;
  ASSERT_FALSE(registry.clsid_of(u"Brenlow.Tavrin"));
  EXPECT_EQ(host::register_editions_if_needed(built), "");
  ASSERT_TRUE(registry.clsid_of(u"Brenlow.Tavrin"));
  ASSERT_TRUE(registry.clsid_of(u"Quendal.Tavrin"));
  const auto registered = fs::last_write_time(registry.root() / "progid" / "Brenlow.Tavrin.json");
  EXPECT_EQ(host::register_editions_if_needed(built), "");
  EXPECT_EQ(fs::last_write_time(registry.root() / "progid" / "Brenlow.Tavrin.json"), registered);

  // A type library from a build before members said what a form may bind
  // would refuse every click: it is registered anew.
  const auto clsid = registry.clsid_of(u"Brenlow.Tavrin");
  auto lib = *registry.find_typelib(registry.find_class(*clsid)->typelib);
  for (auto& info : lib.interfaces)
    for (auto& m : info.members) m.bindable = false;
  automation::Registry(registry.root()).write_typelib(lib);
  EXPECT_EQ(host::register_editions_if_needed(built), "");
  const auto tavrin = automation::registered_interface(u"Brenlow.Tavrin");
  ASSERT_TRUE(tavrin);
  EXPECT_TRUE(tavrin->find(u"Check_data")->bindable);

  // Where the libraries are missing, the answer names them.
  fs::remove_all(registry.root());
  const host::Installation elsewhere{folder.path() / "nowhere"};
  const std::string problems = host::register_editions_if_needed(elsewhere);
  EXPECT_NE(problems.find("libKelvane.so"), std::string::npos) << problems;
  EXPECT_NE(problems.find("libTavrin.so"), std::string::npos) << problems;
}

}  // namespace
