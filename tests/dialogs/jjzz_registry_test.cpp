// ShowForm_JJZZ as the form's bindings reach it: the registered special
// edition library created by ProgID, called by name with the document's
// label control, the dialog played by the scripted user.

#include <gtest/gtest.h>


#include <filesystem>

#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "platform/document/control_object.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using automation::Variant;
using ui::script::Action;

TEST(JjzzThroughTheRegistry, OkFillsTheRowOfTheActiveDocument) {
  automation::enter_apartment();
  const fixtures::ScratchDir scratch;
  const fs::path& home = scratch.path();
  ::setenv("XDG_DATA_HOME", home.c_str(), 1);
  automation::register_server(FD_KELVANE_LIBRARY);

  // The library's own settings (the sample deployment) hold the password.
  fixtures::DocxBuilder b;
  b.paragraph({fixtures::label("lblJJZZQK_3124", "[录入修改]"), fixtures::bookmark("S_3125", ""),
               fixtures::bookmark("S_3126", ""), fixtures::bookmark("S_3127", "")})
      .paragraph({fixtures::bookmark("WP_8", ""), fixtures::run("下一部分")})
      .protection(2, u"smpkel");
  b.write(home / "form.docx");
  auto doc = document::Application::instance().open(home / "form.docx");

  ui::script::ScriptToolkit kit({Action::select(u"Combo1", u"1999"), Action::select(u"Combo2", u"11"),
                                 Action::type(u"txtJJZZ_PZDW", u"某基金会"), Action::click(u"btnAdd")});
  ui::ScopedToolkit use(kit);
  {
    auto tavrin = automation::create_object(u"Brenlow.Tavrin");
    std::vector<Variant> args{Variant(std::int16_t(3124)), Variant(document::control_object(doc, u"lblJJZZQK_3124"))};
    tavrin->call(u"ShowForm_JJZZ", args);
  }
  EXPECT_TRUE(kit.message_texts().empty());
  EXPECT_EQ(doc->control_caption(u"lblJJZZQK_3124"), u"1999-11");
  EXPECT_EQ(doc->bookmark_text(u"S_3125"), u"某基金会");
  EXPECT_EQ(doc->protection_type(), 2);
  EXPECT_EQ(document::Application::instance().selection().bookmark(), u"WP_8");

  document::Application::instance().close_all();
  automation::free_unused_libraries();
}
