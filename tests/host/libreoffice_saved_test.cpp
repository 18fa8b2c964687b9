// Both templates after LibreOffice saved them (soffice --convert-to docx):
// the form takes its template's bindings again, is filled, every box is
// ticked and every binding runs; saved, it keeps all of it and LibreOffice
// reads it back.

#include <gtest/gtest.h>

#include "forms/inventory.h"
#include "host/script/session.h"
#include "platform/document/application.h"
#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/recording_objects.h"

namespace {

namespace fs = std::filesystem;
using text::Text;

struct Edition {
  const char* name;
  forms::Edition edition;
  const char16_t* password;  // protection_password of the sample deployment settings
};

void PrintTo(const Edition& e, std::ostream* os) { *os << e.name; }

class LibreOfficeSaved : public ::testing::TestWithParam<Edition> {};

TEST_P(LibreOfficeSaved, TheFormFillsTicksEveryBoxAndRunsEveryBinding) {
  if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  const std::string docx = std::string(GetParam().name) + ".docx";
  fs::copy_file(fs::path(FD_BUILD_DIR) / "forms" / docx, folder.path() / docx);
  fixtures::convert_with_libreoffice(folder.path() / "profile", folder.path() / docx, "docx", folder.path() / "lo");
  const fs::path form = folder.path() / "lo" / docx;
  const forms::Inventory names = forms::inventory(GetParam().edition);

  // Stand-ins for the edition's classes take every member the bindings call.
  host_test::RecordingObjects objects;
  {
    auto template_doc = document::Document::open(fs::path(FD_BUILD_DIR) / "forms" / docx);
    auto b = bindings::read_document_bindings(*template_doc);
    for (const auto& binding : b.bindings)
      for (const auto& c : binding.calls) objects.add_member(c.member, static_cast<int>(c.args.size()));
    for (const auto& action : b.actions)
      for (const auto& c : action.calls) objects.add_member(c.member, static_cast<int>(c.args.size()));
  }

  const host::Installation installed{FD_BUILD_DIR};
  {
    auto session = host::Session::open(form, objects, installed);
    ASSERT_FALSE(session->bindings_problem()) << text::to_utf8(*session->bindings_problem());
    ASSERT_TRUE(session->bindings_note());
    const auto doc = session->document();
    ASSERT_EQ(doc->protection_type(), document::allow_only_form_fields);

    for (const Text& box : names.checkboxes) {
      SCOPED_TRACE(text::to_utf8(box));
      session->toggle_checkbox(box);
      EXPECT_TRUE(doc->checkbox_value(box));
    }
    doc->unprotect(GetParam().password);
    for (const Text& bookmark : names.bookmarks) doc->set_bookmark_text(bookmark, u"值" + bookmark);
    for (const Text& label : names.labels) doc->set_control_caption(label, u"标签" + label);

    for (const bindings::Binding& b : bindings::read_document_bindings(*doc).bindings) {
      SCOPED_TRACE(text::to_utf8(b.control));
      objects.calls.clear();
      const bindings::RunLog log = session->click(b.control);
      EXPECT_TRUE(log.ok()) << log.describe();
      EXPECT_EQ(objects.calls.size(), b.calls.size());
    }
    for (const bindings::Action& a : session->actions()) EXPECT_TRUE(session->run_action(a.id).ok());
    doc->protect(document::allow_only_form_fields, true, GetParam().password);
    doc->save();
  }
  document::Application::instance().close_all();

  // What was saved: the bindings are the form's own again, and every value is there.
  auto again = host::Session::open(form, objects, installed);
  EXPECT_FALSE(again->bindings_note());
  EXPECT_FALSE(again->bindings_problem());
  const auto doc = again->document();
  for (const Text& box : names.checkboxes) EXPECT_TRUE(doc->checkbox_value(box)) << text::to_utf8(box);
  for (const Text& bookmark : names.bookmarks)
    EXPECT_EQ(text::remove_all(doc->bookmark_text(bookmark), u"\r\a"), u"值" + bookmark) << text::to_utf8(bookmark);
  for (const Text& label : names.labels) EXPECT_EQ(doc->control_caption(label), u"标签" + label) << text::to_utf8(label);
  document::Application::instance().close_all();

  // And LibreOffice shows it: the labels in one piece, one glyph per box.
  fixtures::convert_with_libreoffice(folder.path() / "profile", form, "txt", folder.path() / "txt");
  const std::string txt = fixtures::read_file(folder.path() / "txt" / (std::string(GetParam().name) + ".txt"));
  for (const Text& label : names.labels) {
    const std::string shown = text::to_utf8(u"标签" + label);
    EXPECT_NE(txt.find(shown), std::string::npos) << shown;
  }
  EXPECT_EQ(txt.find("\u2612\u2610"), std::string::npos);
  EXPECT_EQ(txt.find("\u2610\u2612"), std::string::npos);
  std::size_t ticked = 0;
  for (std::size_t at = 0; (at = txt.find("\u2612", at)) != std::string::npos; ++at) ++ticked;
  EXPECT_EQ(ticked, names.checkboxes.size());

  // The filled form through LibreOffice once more: opened here, each label
  // reads what was written, and once saved, LibreOffice shows each label's
  // text once (counted: LibreOffice 7.4 itself repeats it in what it saved).
  fixtures::convert_with_libreoffice(folder.path() / "profile", form, "\"docx:MS Word 2007 XML\"", folder.path() / "lo2");
  const fs::path round_trip = folder.path() / "lo2" / docx;
  {
    auto session = host::Session::open(round_trip, objects, installed);
    ASSERT_TRUE(session->repair_note());
    for (const Text& label : names.labels)
      EXPECT_EQ(session->document()->control_caption(label), u"标签" + label) << text::to_utf8(label);
    session->document()->save();
  }
  document::Application::instance().close_all();
  fixtures::convert_with_libreoffice(folder.path() / "profile", round_trip, "txt", folder.path() / "txt2");
  const std::string txt2 = fixtures::read_file(folder.path() / "txt2" / (std::string(GetParam().name) + ".txt"));
  for (const Text& label : names.labels) {
    const std::string shown = text::to_utf8(u"标签" + label);
    std::size_t times = 0;
    for (std::size_t at = 0; (at = txt2.find(shown, at)) != std::string::npos; at += shown.size()) ++times;
    EXPECT_EQ(times, 1u) << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, LibreOfficeSaved,
                         ::testing::Values(Edition{"Kelvane", forms::Edition::special, u"smpkel"},
                                           Edition{"Tavrin", forms::Edition::general, u"smptav"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
