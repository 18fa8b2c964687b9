// The picker as the form reaches it: the edition library registered and
// created by ProgID, the request made with the document's own label
// objects, the choice and the clear written into the document. The shipped
// Info_DB.dat beside the library is the one listed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using automation::Ref;
using automation::Variant;
using text::Text;
using ui::script::Action;

namespace {

struct Edition {
  const char* library;
  const char16_t* prefix;
  const char16_t* password;
};

void PrintTo(const Edition& e, std::ostream* os) { *os << e.library; }

class PickerThroughRegistry : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    automation::register_server(GetParam().library);

    fixtures::DocxBuilder()
        .paragraph({fixtures::run("一级学科："), fixtures::label("lab_3001_1", "[录入修改]"),
                    fixtures::label("Label_3001", "")})
        .paragraph({fixtures::run("二级学科："), fixtures::label("lab_3004_1", "马克思主义哲学"),
                    fixtures::label("Label_3004", "010101")})
        .paragraph({fixtures::label("lab_3005_1", "中国哲学"), fixtures::label("Label_3005", "010102")})
        .protection(2, GetParam().password)
        .write(home / "form.docx");
    doc = document::Application::instance().open(home / "form.docx");
  }
  void TearDown() override {
    document::Application::instance().close_all();
    automation::free_unused_libraries();
  }
  Ref<automation::Object> create(const char16_t* cls) { return automation::create_object(Text(GetParam().prefix) + cls); }
  Text caption(const char16_t* label) const { return doc->control_caption(label); }
  // The form's first-level discipline binding: SetInfoTpye("5", lab_3001_1, Label_3001), ShowForm_Basic.
  void pick_first_level(std::vector<Action> actions) {
    user.add(actions);
    std::vector<Variant> args{Variant(u"5"), Variant(document::control_object(doc, u"lab_3001_1")),
                              Variant(document::control_object(doc, u"Label_3001"))};
    create(u".Sys_ConnDb")->call(u"SetInfoTpye", args);
    create(u".Tavrin")->call(u"ShowForm_Basic");
  }

  fixtures::ScratchDir scratch;
  const fs::path& home = scratch.path();
  std::shared_ptr<document::Document> doc;
  ui::script::ScriptToolkit user;
  ui::ScopedToolkit installed{user};
};

}  // namespace

TEST_P(PickerThroughRegistry, FirstLevelDisciplineChosenAndClearedInTheDocument) {
  pick_first_level({Action::dbl_click(u"ListBox1", u"0101 : 哲学")});
  ASSERT_TRUE(user.message_texts().empty()) << text::to_utf8(user.message_texts()[0]);
  const auto shown = user.events(ui::script::Event::Kind::form_shown);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, u"一级学科");
  EXPECT_EQ(caption(u"lab_3001_1"), u"哲学");
  EXPECT_EQ(caption(u"Label_3001"), u"0101");

  // Clearing the document's first-level discipline resets its dependants.
  pick_first_level({Action::click(u"CommandButton3"), Action::answer_yes()});
  EXPECT_EQ(caption(u"lab_3001_1"), u"[录入修改]");
  EXPECT_EQ(caption(u"Label_3001"), u"");
  EXPECT_EQ(caption(u"lab_3004_1"), u"[录入修改]");
  EXPECT_EQ(caption(u"lab_3005_1"), u"[录入修改]");
  EXPECT_EQ(caption(u"Label_3004"), u"");
  EXPECT_EQ(caption(u"Label_3005"), u"");
  EXPECT_EQ(doc->protection_type(), 2);  // the picker leaves the protection alone
}

TEST_P(PickerThroughRegistry, ClearingAnotherTargetLeavesTheDependantsAlone) {
  user.add({Action::click(u"CommandButton3"), Action::answer_yes()});
  std::vector<Variant> args{Variant(u"5"), Variant(document::control_object(doc, u"lab_3004_1")),
                            Variant(document::control_object(doc, u"Label_3004"))};
  create(u".Sys_ConnDb")->call(u"SetInfoTpye", args);
  create(u".Tavrin")->call(u"ShowForm_Basic");
  EXPECT_EQ(caption(u"lab_3004_1"), u"[录入修改]");
  EXPECT_EQ(caption(u"lab_3005_1"), u"中国哲学");
  EXPECT_EQ(caption(u"Label_3005"), u"010102");
}

INSTANTIATE_TEST_SUITE_P(BothEditions, PickerThroughRegistry,
                         ::testing::Values(Edition{FD_KELVANE_LIBRARY, u"Brenlow", u"smpkel"},
                                           Edition{FD_TAVRIN_LIBRARY, u"Quendal", u"smptav"}),
                         [](const auto& info) {
                           return std::string(text::TextView(info.param.prefix) == u"Brenlow" ? "special" : "general");
                         });
