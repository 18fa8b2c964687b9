// Tavrin's document members on real .docx files, through late-bound calls
// as the form's bindings make them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/settings.h"
#include "core/form_object.h"
#include "platform/document/application.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using namespace automation;
using document::DocumentEvent;
using fixtures::bookmark;
using fixtures::bookmark_end;
using fixtures::bookmark_start;
using fixtures::cell;
using fixtures::run;

namespace {

const char* password = "smpkel";

class DocumentMembers : public ::testing::Test {
 protected:
  void SetUp() override {
    enter_apartment();
    std::ofstream(folder / "Kelvane.ini") << "protection_password = " << password
                                          << "\ncompletion_code = abcdefghijk\n";
    core::set_library_folder_for_tests(folder);
    qvd = make_object<core::FormObject>();
  }
  void TearDown() override {
    // Closed one by one from a copy of the list, so each close gets a
    // reference that outlives its removal from the list.
    auto& app = document::Application::instance();
    const auto docs = app.documents();
    for (const auto& doc : docs) app.close(doc);
    core::set_library_folder_for_tests({});
  }

  // The standard form: bookmarks with marks and spaces, one table, and
  // the given protection (-1: none).
  std::shared_ptr<document::Document> open(int protection = -1, const char16_t* pw = u"smpkel") {
    fixtures::DocxBuilder b;
    b.paragraph({run("姓名："), bookmark("S_1001", "张三")})
        .paragraph({bookmark_start("S_2"), run("  abc")})
        .paragraph({bookmark_end("S_2"), run("after")})
        .paragraph({bookmark_start("S_3"), run("abc ")})
        .paragraph({bookmark_end("S_3"), run("after")})
        .table({{cell("x"), cell("y")}, {cell(""), cell("z")}});
    if (protection >= 0) b.protection(protection, pw);
    const fs::path file = folder / "form.docx";
    b.write(file);
    auto doc = document::Application::instance().open(file);
    doc->add_observer([this](const DocumentEvent& e) { events.push_back(e); });
    return doc;
  }

  Variant call(const char16_t* member, std::vector<Variant> args = {}) { return qvd->call(member, args); }

  fixtures::ScratchDir scratch;
  const fs::path& folder = scratch.path();
  Ref<core::FormObject> qvd;
  std::vector<DocumentEvent> events;
};

}  // namespace

TEST_F(DocumentMembers, GetBookMarkTrimsSpacesBeforeRemovingMarks) {
  auto doc = open();
  ASSERT_EQ(doc->bookmark_text(u"S_2"), u"  abc\r");
  EXPECT_EQ(call(u"GetBookMark", {Variant(u"S_2")}), Variant(u"abc"));
  ASSERT_EQ(doc->bookmark_text(u"S_3"), u"abc \r");
  EXPECT_EQ(call(u"GetBookMark", {Variant(u"S_3")}), Variant(u"abc "));  // the space before the mark stays
  EXPECT_EQ(call(u"GetBookMark", {Variant(u"S_1001")}), Variant(u"张三"));
}

TEST_F(DocumentMembers, SetBookMarkRemovesEveryCarriageReturnOnly) {
  auto doc = open();
  call(u"SetBookMark", {Variant(u"S_1001"), Variant(u"a\r\nb\r")});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, DocumentEvent::Kind::bookmark_written);
  EXPECT_EQ(events[0].value, u"a\nb");
  call(u"SetBookMark", {Variant(u"S_1001"), Variant(u"  李四  ")});
  EXPECT_EQ(doc->bookmark_text(u"S_1001"), u"  李四  ");
}

TEST_F(DocumentMembers, CellsAreReadAndWrittenUnchanged) {
  auto doc = open();
  EXPECT_EQ(call(u"GetCell", {Variant(std::int16_t(1)), Variant(std::int16_t(1)), Variant(std::int16_t(1))}),
            Variant(u"x\r\a"));
  // Arguments as the bindings may pass them: texts and longs become shorts.
  call(u"SetCell", {Variant(u"1"), Variant(std::int32_t(2)), Variant(std::int16_t(1)), Variant(u" w ")});
  EXPECT_EQ(doc->cell_text(1, 2, 1), u" w \r\a");
}

TEST_F(DocumentMembers, ProtectionMembersActOnlyWhenNeeded) {
  struct Case {
    int before;
    const char16_t* member;
    int after;
    bool acts;
  } cases[] = {
      {-1, u"Protect", 2, true},   {-1, u"Protect_1", 1, true}, {2, u"UnProtect", -1, true},
      {1, u"UnProtect", -1, true}, {1, u"Protect", 1, false},  {2, u"Protect_1", 2, false},
      {-1, u"UnProtect", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text::to_utf8(c.member) + " on " + std::to_string(c.before));
    auto doc = open(c.before);
    events.clear();
    call(c.member);
    EXPECT_EQ(doc->protection_type(), c.after);
    EXPECT_EQ(events.size(), c.acts ? 1u : 0u);
    document::Application::instance().close(doc);
  }
  // A document we protected unprotects with the same password.
  auto doc = open();
  call(u"Protect");
  call(u"UnProtect");
  EXPECT_EQ(doc->protection_type(), -1);
}

TEST_F(DocumentMembers, UnProtectOfAnUnprotectedDocumentNeedsNoSettings) {
  open();
  fs::remove(folder / "Kelvane.ini");
  core::set_library_folder_for_tests(folder);
  EXPECT_NO_THROW(call(u"UnProtect"));
  try {
    call(u"Protect");
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::settings);
  }
}

TEST_F(DocumentMembers, FailuresReachTheCaller) {
  // No document at all.
  try {
    call(u"GetBookMark", {Variant(u"S_1001")});
    FAIL();
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::no_document);
  }
  auto doc = open(2, u"other");
  for (auto [member, args] : std::vector<std::pair<const char16_t*, std::vector<Variant>>>{
           {u"GetBookMark", {Variant(u"S_9999")}},
           {u"SetBookMark", {Variant(u"S_9999"), Variant(u"v")}},
           {u"GetCell", {Variant(std::int16_t(3)), Variant(std::int16_t(1)), Variant(std::int16_t(1))}},
           {u"UnProtect", {}}}) {
    SCOPED_TRACE(text::to_utf8(member));
    EXPECT_THROW(qvd->call(member, args), AutomationError);
  }
  EXPECT_EQ(doc->protection_type(), 2);  // wrong password: still protected
  try {
    call(u"UnProtect");
  } catch (const AutomationError& e) {
    EXPECT_EQ(e.number(), error::wrong_password);
    EXPECT_EQ(text::to_utf8(e.description()).find(password), std::string::npos);
  }
}

TEST_F(DocumentMembers, SetSbmReturnsTheCompletionCode) {
  EXPECT_EQ(call(u"Set_SBM"), Variant(u"abcdefghijk"));
}
