// What counts as unsaved (the parts compared with the file as last written),
// saving under another name or as a copy, and putting an earlier version of
// the parts back byte for byte.

#include <zip.h>

#include "platform/ooxml/zip_package.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using document::DocumentEvent;
using doctest::error_of;
using doctest::open_fixture;

namespace {

DocxBuilder protected_form() {
  DocxBuilder b;
  b.paragraph({run("单位："), bookmark("S_1", "old")})
      .paragraph({label("lbl_1", "[录入修改]"), checkbox("ck_1", false)})
      .protection(2, u"secret");
  return b;
}

std::string entry_of(const std::filesystem::path& file, const char* entry) {
  auto package = ooxml::ZipPackage::open(file);
  return package.has_entry(entry) ? package.read(entry) : std::string("(absent)");
}

TEST(Unsaved, ComesFromWhatDiffersFromTheFileNotFromTheEdits) {
  ScratchDir dir;
  struct Case {
    const char* what;
    std::function<void(document::Document&)> edit;
    bool content, protection;
  } cases[] = {
      {"nothing", [](auto&) {}, false, false},
      {"a caption given its own text", [](auto& d) { d.set_control_caption(u"lbl_1", u"[录入修改]"); }, false, false},
      {"a tick taken back",
       [](auto& d) {
         d.set_checkbox_value(u"ck_1", true);
         d.set_checkbox_value(u"ck_1", false);
       },
       false, false},
      {"protection lifted and put back (a dialog closed with Esc)",
       [](auto& d) {
         d.unprotect(u"secret");
         d.protect(2, true, u"secret");
       },
       false, false},
      {"protected again with another password",
       [](auto& d) {
         d.unprotect(u"secret");
         d.protect(2, true, u"other");
       },
       false, true},
      {"a caption", [](auto& d) { d.set_control_caption(u"lbl_1", u"2003-09"); }, true, false},
      {"left unprotected", [](auto& d) { d.unprotect(u"secret"); }, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = open_fixture(dir, protected_form());
    c.edit(*doc);
    EXPECT_EQ(doc->unsaved().content, c.content);
    EXPECT_EQ(doc->unsaved().protection, c.protection);
    EXPECT_EQ(doc->saved(), !c.content && !c.protection);
  }
}

// A dialog saves while the form is unprotected and protects it afterwards:
// what is left unsaved is the protection alone, and saving that gives the
// settings part exactly as it was before the dialog.
TEST(Unsaved, AfterADialogsSaveOnlyTheProtectionIsLeft) {
  ScratchDir dir;
  auto doc = open_fixture(dir, protected_form());
  const auto settings_before = doc->parts().parts.at("word/settings.xml");
  doc->unprotect(u"secret");
  doc->set_bookmark_text(u"S_1", u"new");
  doc->save();
  EXPECT_TRUE(doc->saved());
  doc->protect(2, true, u"secret");
  EXPECT_FALSE(doc->unsaved().content);
  EXPECT_TRUE(doc->unsaved().protection);
  doc->save();
  EXPECT_TRUE(doc->saved());
  EXPECT_EQ(entry_of(doc->full_name(), "word/settings.xml"), *settings_before);
  EXPECT_EQ(document::Document::open(doc->full_name())->bookmark_text(u"S_1"), u"new");
}

TEST(Versions, AnEarlierVersionComesBackByteForByteAndGoesForwardAgain) {
  ScratchDir dir;
  auto doc = open_fixture(dir, protected_form());
  const document::PartsVersion before = doc->parts();
  std::vector<DocumentEvent::Kind> kinds;
  doc->add_observer([&](const DocumentEvent& e) { kinds.push_back(e.kind); });

  // A dialog's commit: unprotect, write, save, protect.
  doc->unprotect(u"secret");
  doc->set_control_caption(u"lbl_1", u"2003-09");
  doc->set_bookmark_text(u"S_1", u"Zelkar基金会");
  doc->save();
  doc->protect(2, true, u"secret");
  doc->save();
  const document::PartsVersion after = doc->parts();
  EXPECT_FALSE(after == before);

  kinds.clear();
  doc->restore(before);
  EXPECT_EQ(kinds, std::vector<DocumentEvent::Kind>{DocumentEvent::Kind::restored});
  EXPECT_TRUE(doc->parts() == before);
  EXPECT_EQ(*doc->parts().parts.at("word/document.xml"), *before.parts.at("word/document.xml"));
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"old");
  EXPECT_EQ(doc->control_caption(u"lbl_1"), u"[录入修改]");
  EXPECT_EQ(doc->protection_type(), 2);
  EXPECT_TRUE(doc->unsaved().content);  // the file holds the commit

  doc->restore(after);
  EXPECT_TRUE(doc->parts() == after);
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"Zelkar基金会");
  EXPECT_TRUE(doc->saved());
}

// A document without settings gets them when first protected; going back
// to before that takes them out of the package again.
TEST(Versions, UndoingTheFirstProtectionTakesTheSettingsPartOutAgain) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({bookmark("S_1", "old")});
  b.write(dir / "form.docx");
  {
    int err = 0;
    zip_t* z = zip_open((dir / "form.docx").c_str(), 0, &err);
    zip_delete(z, static_cast<zip_uint64_t>(zip_name_locate(z, "word/settings.xml", 0)));
    zip_close(z);
  }
  auto doc = document::Document::open(dir / "form.docx");
  const document::PartsVersion bare = doc->parts();
  EXPECT_EQ(bare.parts.count("word/settings.xml"), 0u);
  doc->protect(2, true, u"secret");
  doc->save();
  EXPECT_NE(entry_of(doc->full_name(), "word/settings.xml"), "(absent)");
  doc->restore(bare);
  EXPECT_EQ(doc->protection_type(), document::no_protection);
  EXPECT_TRUE(doc->parts() == bare);
  doc->save();
  EXPECT_EQ(entry_of(doc->full_name(), "word/settings.xml"), "(absent)");
  EXPECT_EQ(entry_of(doc->full_name(), "[Content_Types].xml"), *bare.parts.at("[Content_Types].xml"));
  doc->protect(2, true, u"secret");  // and it can get them once more
  EXPECT_EQ(document::Document::open(dir / "form.docx")->protection_type(), document::no_protection);
  doc->save();
  EXPECT_EQ(document::Document::open(dir / "form.docx")->protection_type(), 2);
}

TEST(Versions, AVersionThatDoesNotParseChangesNothing) {
  ScratchDir dir;
  auto doc = open_fixture(dir, protected_form());
  doc->set_control_caption(u"lbl_1", u"typed");
  document::PartsVersion bad = doc->parts();
  bad.parts["word/settings.xml"] = std::make_shared<const std::string>("<w:settings");
  const auto e = error_of([&] { doc->restore(bad); });
  EXPECT_EQ(e.number(), automation::error::not_a_document);
  EXPECT_EQ(doc->control_caption(u"lbl_1"), u"typed");
  EXPECT_EQ(doc->protection_type(), 2);
}

TEST(SaveAs, TheDocumentTakesTheNewNameAndTheOldFileStays) {
  ScratchDir dir;
  auto doc = open_fixture(dir, protected_form());
  const std::string old_bytes = read_file(dir / "form.docx");
  doc->set_checkbox_value(u"ck_1", true);
  doc->save_as(dir / "copy.docx");
  EXPECT_EQ(doc->full_name(), dir / "copy.docx");
  EXPECT_EQ(doc->name(), u"copy.docx");
  EXPECT_TRUE(doc->saved());
  EXPECT_TRUE(read_file(dir / "form.docx") == old_bytes);
  EXPECT_TRUE(document::Document::open(dir / "copy.docx")->checkbox_value(u"ck_1"));

  // A failure keeps the name it had, the changes, and says why.
  std::vector<DocumentEvent> events;
  doc->add_observer([&](const DocumentEvent& e) { events.push_back(e); });
  doc->set_checkbox_value(u"ck_1", false);
  EXPECT_EQ(error_of([&] { doc->save_as(dir / "no such folder" / "x.docx"); }).number(), automation::error::file_error);
  EXPECT_EQ(doc->full_name(), dir / "copy.docx");
  EXPECT_FALSE(doc->saved());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].kind, DocumentEvent::Kind::save_failed);
  EXPECT_NE(events[1].value.find(u"x.docx"), text::Text::npos) << text::to_utf8(events[1].value);
}

TEST(WriteCopy, TheCopyHoldsWhatIsInMemoryAndTheDocumentStaysUnsaved) {
  ScratchDir dir;
  auto doc = open_fixture(dir, protected_form());
  const std::string old_bytes = read_file(dir / "form.docx");
  doc->set_control_caption(u"lbl_1", u"typed");
  doc->write_copy(dir / "recovery.docx");
  EXPECT_FALSE(doc->saved());
  EXPECT_EQ(doc->full_name(), dir / "form.docx");
  EXPECT_TRUE(read_file(dir / "form.docx") == old_bytes);
  auto copy = document::Document::open(dir / "recovery.docx");
  EXPECT_EQ(copy->control_caption(u"lbl_1"), u"typed");
  EXPECT_EQ(copy->protection_type(), 2);
  doc->save();
  EXPECT_EQ(document::Document::open(dir / "form.docx")->control_caption(u"lbl_1"), u"typed");
}

}  // namespace

namespace {

// A file that cannot be written opens read-only with the reason; saving it
// in place is refused, or kept in memory when the host asks for that, and
// saving it under another name makes it an ordinary document again.
TEST(ReadOnly, AFileThatCannotBeWrittenOpensReadOnlyAndCanBeSavedElsewhere) {
  ScratchDir dir;
  protected_form().write(dir / "form.docx");
  EXPECT_FALSE(document::Document::open(dir / "form.docx")->read_only());
  std::filesystem::permissions(dir / "form.docx", std::filesystem::perms::owner_read);
  const std::string before = read_file(dir / "form.docx");
  auto doc = document::Document::open(dir / "form.docx");
  ASSERT_TRUE(doc->read_only());
  EXPECT_EQ(doc->read_only()->kind, document::ReadOnlyReason::Kind::not_writable);
  EXPECT_NE(doc->read_only()->message.find(u"form.docx"), text::Text::npos);

  doc->set_control_caption(u"lbl_1", u"2003-09");  // it still fills
  EXPECT_EQ(error_of([&] { doc->save(); }).number(), automation::error::file_error);
  std::vector<DocumentEvent> events;
  doc->add_observer([&](const DocumentEvent& e) { events.push_back(e); });
  doc->keep_saves_in_memory_when_read_only(true);
  doc->save();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, DocumentEvent::Kind::save_withheld);
  EXPECT_FALSE(doc->saved());
  EXPECT_TRUE(read_file(dir / "form.docx") == before);

  doc->save_as(dir / "mine.docx");
  EXPECT_FALSE(doc->read_only());
  EXPECT_TRUE(doc->saved());
  EXPECT_EQ(document::Document::open(dir / "mine.docx")->control_caption(u"lbl_1"), u"2003-09");
  EXPECT_TRUE(read_file(dir / "form.docx") == before);
}

}  // namespace
