// A form that lost its bindings part (LibreOffice drops it) but carries its
// template's mark takes the installed template's bindings, says so, and
// writes them back with its next save.

#include <gtest/gtest.h>

#include "host/bindings/template_mark.h"
#include "host/script/session.h"
#include "platform/automation/error.h"
#include "platform/document/application.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/host/recording_objects.h"
#include "tests/fixtures/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using text::Text;

// The installed templates are those of the build: <build>/forms/*.docx.
const host::Installation installed{FD_BUILD_DIR};

fs::path write_form(const fs::path& file, const char* edition, const char* version, bool own_bindings) {
  fixtures::DocxBuilder b;
  b.paragraph({fixtures::label("lblXL_3019", "[录入修改]"), fixtures::bookmark("S_3019", "")});
  if (edition) b.custom_property(bindings::edition_property, edition);
  if (version) b.custom_property(bindings::form_version_property, version);
  if (own_bindings)
    b.part("formdesk/bindings.xml", std::string(bindings::content_type),
           "<bindings xmlns=\"urn:formdesk:bindings\" edition=\"special\"><object id=\"qvd\" progid=\"Brenlow.Tavrin\"/>"
           "<action id=\"own\" caption=\"自己的\"><call object=\"qvd\" member=\"Check_data\"/></action></bindings>");
  b.write(file);
  return file;
}

TEST(TemplateBindings, AMarkedFormWithoutBindingsTakesThoseOfItsInstalledTemplate) {
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  host_test::RecordingObjects objects;
  const fs::path file = write_form(folder.path() / "saved-by-libreoffice.docx", "special", "2", false);
  {
    auto session = host::Session::open(file, objects, installed);
    EXPECT_FALSE(session->bindings_problem());
    ASSERT_TRUE(session->bindings_note());
    EXPECT_NE(session->bindings_note()->find(u"Kelvane.docx"), Text::npos);
    EXPECT_TRUE(session->has_binding(u"lblXL_3019"));
    EXPECT_TRUE(session->has_binding(u"lblJJZZQK_3124"));
    EXPECT_EQ(session->actions().size(), 2u);
    // Nothing is written until the form is saved.
    EXPECT_TRUE(session->document()->saved());
    EXPECT_THROW(fixtures::read_zip_entry(file, "formdesk/bindings.xml"), std::runtime_error);
    session->document()->save();
  }
  document::Application::instance().close_all();
  EXPECT_NE(fixtures::read_zip_entry(file, "_rels/.rels").find(bindings::relationship_type), std::string::npos);
  auto again = host::Session::open(file, objects, installed);
  EXPECT_FALSE(again->bindings_note());
  EXPECT_FALSE(again->bindings_problem());
  EXPECT_TRUE(again->has_binding(u"lblXL_3019"));
  document::Application::instance().close_all();
}

TEST(TemplateBindings, OnlyAMarkOfAnInstalledEditionAndVersionBringsBindings) {
  automation::enter_apartment();
  struct Case {
    const char* what;
    const char* edition;
    const char* version;
    bool own_bindings;
    const char16_t* problem;  // part of the reason shown, or null when there are bindings
  };
  const Case cases[] = {
      {"another form version", "special", "1", false, u"表单版本 1"},
      {"an edition that does not exist", "special-x", "2", false, u"special-x"},
      {"no mark", nullptr, nullptr, false, u"没有绑定定义"},
      {"half a mark", "general", nullptr, false, u"没有绑定定义"},
      {"its own bindings win", "general", "2", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixtures::ScratchDir folder;
    host_test::RecordingObjects objects;
    auto session = host::Session::open(write_form(folder.path() / "form.docx", c.edition, c.version, c.own_bindings),
                                       objects, installed);
    EXPECT_FALSE(session->bindings_note());
    if (c.problem) {
      ASSERT_TRUE(session->bindings_problem());
      EXPECT_NE(session->bindings_problem()->find(c.problem), Text::npos) << text::to_utf8(*session->bindings_problem());
      EXPECT_FALSE(session->has_binding(u"lblXL_3019"));
    } else {
      EXPECT_FALSE(session->bindings_problem());
      EXPECT_EQ(session->actions().size(), 1u);
    }
    session.reset();
    document::Application::instance().close_all();
  }
}

}  // namespace
