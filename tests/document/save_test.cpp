#include <sys/mount.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/document/docx_document.h"
#include "platform/ooxml/atomic_file.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using document::DocumentEvent;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

// The stored (compressed) bytes of one entry, exactly as in the archive.
std::string compressed_entry(const std::filesystem::path& file, const char* name) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!z) return "no archive";
  zip_stat_t st;
  std::string out;
  if (zip_stat(z, name, 0, &st) == 0) {
    zip_file_t* f = zip_fopen(z, name, ZIP_FL_COMPRESSED);
    out.resize(st.comp_size);
    if (f) {
      zip_fread(f, out.data(), out.size());
      zip_fclose(f);
    }
  }
  zip_discard(z);
  return out;
}

DocxBuilder rich_form() {
  DocxBuilder b;
  b.paragraph({run("x"), bookmark("S_1", "old")})
      .body_xml("<w:p><w:pPr><w:unknownProp w:val=\"keep\"/></w:pPr><w:r><w:t>kept</w:t></w:r>"
                "<!-- a comment --><w:futureElement xmlns:fut=\"urn:future\" fut:attr=\"1\"/></w:p>")
      .image(4096)
      .part("customXml/item1.xml", "application/xml", "<data>unknown part</data>");
  return b;
}

TEST(Save, UnchangedPartsKeepTheirCompressedBytesAndUnknownMarkupStays) {
  ScratchDir dir;
  auto doc = open_fixture(dir, rich_form());
  const auto file = doc->full_name();
  const std::string image_before = compressed_entry(file, "word/media/image1.png");
  const std::string styles_before = compressed_entry(file, "word/styles.xml");
  doc->set_bookmark_text(u"S_1", u"new");
  doc->save();
  EXPECT_EQ(compressed_entry(file, "word/media/image1.png"), image_before);
  EXPECT_EQ(compressed_entry(file, "word/styles.xml"), styles_before);
  auto again = document::Document::open(file);
  EXPECT_EQ(again->custom_part("/customXml/item1.xml"), "<data>unknown part</data>");
  const std::string xml = doctest::main_xml_text(*again);
  for (const char* kept : {"<w:unknownProp w:val=\"keep\"/>", "<!-- a comment -->",
                           "<w:futureElement xmlns:fut=\"urn:future\" fut:attr=\"1\"/>",
                           "mc:Ignorable=\"w14\"", "r:embed=\"rId100\""})
    EXPECT_NE(xml.find(kept), std::string::npos) << kept;
  EXPECT_EQ(fixtures::read_file(file).substr(0, 2), "PK");
}

TEST(Save, SavedFlagAndEventsFollowTheChanges) {
  ScratchDir dir;
  auto doc = open_fixture(dir, rich_form());
  std::vector<DocumentEvent::Kind> kinds;
  doc->add_observer([&](const DocumentEvent& e) { kinds.push_back(e.kind); });
  EXPECT_TRUE(doc->saved());
  doc->unprotect(u"x");  // nothing to do: no event, still saved
  EXPECT_TRUE(doc->saved());
  doc->set_bookmark_text(u"S_1", u"a");
  EXPECT_FALSE(doc->saved());
  doc->protect(2, true, u"pw");
  doc->save_as();
  EXPECT_TRUE(doc->saved());
  doc->close();
  EXPECT_EQ(kinds, (std::vector<DocumentEvent::Kind>{DocumentEvent::Kind::bookmark_written,
                                                     DocumentEvent::Kind::protected_,
                                                     DocumentEvent::Kind::saved,
                                                     DocumentEvent::Kind::closed}));
  EXPECT_EQ(error_of([&] { doc->bookmark_text(u"S_1"); }).number(), document::error_object_deleted);
}

TEST(Save, ACustomPartIsAddedAndKeptThroughSaves) {
  ScratchDir dir;
  auto doc = open_fixture(dir, rich_form());
  doc->set_custom_part("/formdesk/bindings.xml", "application/xml", "<bindings/>");
  auto again = reopen(doc);
  again->set_bookmark_text(u"S_1", u"b");
  auto third = reopen(again);
  EXPECT_EQ(third->custom_part("/formdesk/bindings.xml"), "<bindings/>");
  EXPECT_EQ(third->custom_part("/formdesk/absent.xml"), "");
}

// A failing save raises a file error naming the file; the file keeps its
// old content and the document keeps its changes, so a later save works.
void expect_failed_save_keeps_original(document::Document& doc, const std::filesystem::path& file) {
  const std::string before = fixtures::read_file(file);
  doc.set_bookmark_text(u"S_1", u"unsaved change");
  const auto e = error_of([&] { doc.save(); });
  EXPECT_EQ(e.number(), automation::error::file_error);
  EXPECT_NE(e.description().find(text::from_utf8(file.filename().string())), Text::npos);
  EXPECT_TRUE(fixtures::read_file(file) == before) << "the file changed";
  EXPECT_FALSE(doc.saved());
  EXPECT_EQ(doc.bookmark_text(u"S_1"), u"unsaved change");
  // The document is still open, so its lock file stays.
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    EXPECT_TRUE(entry.path().filename().string().rfind(".~", 0) == std::string::npos ||
                entry.path() == document::lock_file_for(file))
        << "temporary file left: " << entry.path();
}

// Root ignores permissions; a real read-only or full file system is needed.
struct Mounted {
  std::filesystem::path at;
  bool ok = false;
  Mounted(const std::filesystem::path& where, const char* options) : at(where) {
    std::filesystem::create_directories(at);
    ok = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
  }
  ~Mounted() {
    if (ok) ::umount2(at.c_str(), MNT_DETACH);
  }
};

TEST(Save, AReadOnlyFolderOrFileRaisesAFileErrorAndLeavesTheOriginal) {
  ScratchDir dir;
  if (::geteuid() != 0) {
    auto doc = open_fixture(dir, rich_form());
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    expect_failed_save_keeps_original(*doc, doc->full_name());
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  } else {
    Mounted m(dir / "ro", "size=1m");
    if (!m.ok) GTEST_SKIP() << "cannot mount a scratch file system";
    rich_form().write(m.at / "form.docx");
    auto doc = document::Document::open(m.at / "form.docx");
    ASSERT_EQ(::mount("tmpfs", m.at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
    expect_failed_save_keeps_original(*doc, doc->full_name());
  }
  // A read-only file in a writable folder is refused too.
  ScratchDir other;
  auto doc = open_fixture(other, rich_form());
  std::filesystem::permissions(doc->full_name(), std::filesystem::perms::owner_read);
  expect_failed_save_keeps_original(*doc, doc->full_name());
}

TEST(Save, AFullDiskRaisesAFileErrorAndLeavesTheOriginal) {
  ScratchDir dir;
  Mounted m(dir / "small", "size=64k");
  if (!m.ok) GTEST_SKIP() << "cannot mount a scratch file system";
  DocxBuilder b = rich_form();
  b.image(20000, "image2.png");
  b.write(m.at / "form.docx");
  // Fill the rest of the file system.
  {
    std::FILE* f = std::fopen((m.at / "filler").c_str(), "wb");
    std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {}
    std::fclose(f);
  }
  auto doc = document::Document::open(m.at / "form.docx");
  expect_failed_save_keeps_original(*doc, doc->full_name());
}

TEST(Save, AVanishedFileIsWrittenAgainButAVanishedFolderIsAnError) {
  ScratchDir dir;
  auto doc = open_fixture(dir, rich_form());
  std::filesystem::remove(doc->full_name());
  doc->set_bookmark_text(u"S_1", u"still here");
  doc->save();
  EXPECT_EQ(document::Document::open(doc->full_name())->bookmark_text(u"S_1"), u"still here");

  std::filesystem::create_directories(dir / "sub");
  rich_form().write(dir / "sub" / "f.docx");
  auto gone = document::Document::open(dir / "sub" / "f.docx");
  std::filesystem::remove_all(dir / "sub");
  gone->set_bookmark_text(u"S_1", u"x");
  EXPECT_EQ(error_of([&] { gone->save(); }).number(), automation::error::file_error);
}

TEST(Open, BadFilesAreErrorsNamingWhatIsWrong) {
  ScratchDir dir;
  {
    std::ofstream(dir / "text.docx") << "this is not a zip";
  }
  DocxBuilder good;
  good.paragraph("x");
  good.write(dir / "good.docx");
  // A package without its main part, and one whose main part is malformed.
  auto rewrite = [&](const char* name, const char* entry, const char* bytes) {
    std::filesystem::copy_file(dir / "good.docx", dir / name);
    int err = 0;
    zip_t* z = zip_open((dir / name).c_str(), 0, &err);
    const zip_int64_t idx = zip_name_locate(z, entry, 0);
    if (bytes) {
      zip_source_t* s = zip_source_buffer(z, bytes, std::strlen(bytes), 0);
      zip_file_replace(z, static_cast<zip_uint64_t>(idx), s, 0);
    } else {
      zip_delete(z, static_cast<zip_uint64_t>(idx));
    }
    zip_close(z);
  };
  rewrite("no-main.docx", "word/document.xml", nullptr);
  rewrite("bad-xml.docx", "word/document.xml", "<w:document>\n<w:body><w:p></w:body>");
  rewrite("bad-settings.docx", "word/settings.xml", "<w:settings");
  std::filesystem::create_directories(dir / "folder.docx");

  struct Case {
    const char* file;
    std::int32_t number;
    Text mentions;
  };
  const Case cases[] = {
      {"missing.docx", automation::error::file_error, u"missing.docx"},
      {"folder.docx", automation::error::file_error, u"folder.docx"},
      {"text.docx", automation::error::not_a_document, u"zip"},
      {"no-main.docx", automation::error::not_a_document, u"word/document.xml"},
      {"bad-xml.docx", automation::error::not_a_document, u"第 2 行"},
      {"bad-settings.docx", automation::error::not_a_document, u"word/settings.xml"},
  };
  for (const Case& c : cases) {
    const std::string before = fixtures::read_file(dir / c.file);
    const auto e = error_of([&] { document::Document::open(dir / c.file); });
    EXPECT_EQ(e.number(), c.number) << c.file;
    EXPECT_NE(e.description().find(c.mentions), Text::npos) << text::to_utf8(e.description());
    EXPECT_TRUE(fixtures::read_file(dir / c.file) == before) << c.file << " changed";
  }
}

}  // namespace

namespace {

TEST(Open, DamagedPackagesAreRefusedWithoutCrashing) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({bookmark("S_1", std::string(2000, 'x'))}).image(3000);
  b.write(dir / "good.docx");
  const std::string good = fixtures::read_file(dir / "good.docx");
  // Cut short at many lengths, and with bytes overwritten all over.
  std::vector<std::string> damaged;
  for (std::size_t n = 0; n < good.size(); n += good.size() / 40 + 1) damaged.push_back(good.substr(0, n));
  for (std::size_t at = 0; at + 8 < good.size(); at += good.size() / 40 + 1) {
    std::string d = good;
    for (std::size_t i = 0; i < 8; ++i) d[at + i] = static_cast<char>(d[at + i] ^ 0x5A);
    damaged.push_back(d);
  }
  int refused = 0;
  for (const std::string& bytes : damaged) {
    { std::ofstream(dir / "damaged.docx", std::ios::binary) << bytes; }
    try {
      auto doc = document::Document::open(dir / "damaged.docx");
      doc->bookmark_names();  // what opened must also work
    } catch (const automation::AutomationError& e) {
      ++refused;
      EXPECT_TRUE(e.number() == automation::error::not_a_document ||
                  e.number() == automation::error::file_error)
          << text::to_utf8(e.description());
    }
  }
  EXPECT_GT(refused, 40);
}

}  // namespace

namespace {

// Only a document opened through a symbolic link is saved into the file it
// points to. A link planted at its name since it was opened, or standing at
// a name it is saved as, is refused and nothing is written through it.
TEST(Save, OnlyADocumentOpenedThroughALinkIsSavedThroughIt) {
  namespace fs = std::filesystem;
  const auto small_form = [] {
    DocxBuilder b;
    b.paragraph({run("x"), bookmark("S_1", "old")});
    return b;
  };
  ScratchDir dir;
  fs::create_directories(dir / "outside");
  small_form().write(dir / "outside" / "real.docx");
  fs::create_symlink("outside/real.docx", dir / "link.docx");
  {
    auto doc = document::Document::open(dir / "link.docx");
    doc->set_bookmark_text(u"S_1", u"through the link");
    doc->save();
    EXPECT_TRUE(fs::is_symlink(dir / "link.docx"));
    EXPECT_EQ(document::Document::open(dir / "outside" / "real.docx")->bookmark_text(u"S_1"), u"through the link");
  }

  small_form().write(dir / "form.docx");
  const std::string victim = fixtures::read_file(dir / "outside" / "real.docx");
  auto doc = document::Document::open(dir / "form.docx");
  doc->set_bookmark_text(u"S_1", u"mine");
  // Saved as a name where a link stands, dangling or not.
  fs::create_symlink("outside/real.docx", dir / "planted.docx");
  fs::create_symlink("outside/new.docx", dir / "dangling.docx");
  for (const char* name : {"planted.docx", "dangling.docx"}) {
    const auto e = error_of([&] { doc->save_as(dir / name); });
    EXPECT_EQ(e.number(), automation::error::file_error);
    EXPECT_NE(e.description().find(u"符号链接"), Text::npos) << e.what();
    EXPECT_EQ(doc->full_name(), dir / "form.docx");
  }
  // Its own name replaced by a link since it was opened.
  fs::remove(dir / "form.docx");
  fs::create_symlink("outside/real.docx", dir / "form.docx");
  const auto e = error_of([&] { doc->save(); });
  EXPECT_NE(e.description().find(u"符号链接"), Text::npos) << e.what();
  EXPECT_TRUE(fixtures::read_file(dir / "outside" / "real.docx") == victim);
  EXPECT_FALSE(fs::exists(dir / "outside" / "new.docx"));
}

// A copy of a saved file, offered its parts by the document that saved it,
// opens as reading the copy would (and tracks its changes as such); a copy
// changed since, or a document with changes it did not save, gives the
// copy as its file holds it.
TEST(Save, ACopyOfTheSavedFileOpensAsItsFileReadsWhetherOrNotItsPartsComeFromMemory) {
  namespace fs = std::filesystem;
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("x"), bookmark("S_1", "old"), label("lbl", "标签")})
      .header({bookmark("H_1", "页眉")})
      .protection(document::allow_only_form_fields, u"pw");
  const fs::path copy = dir / "copy.docx";
  // Copies the form's file and opens the copy, after `between` ran.
  auto copied = [&](const std::shared_ptr<document::Document>& form, const std::function<void()>& between) {
    const ooxml::FileStamp stamp = ooxml::copy_file_atomically(form->full_name(), copy);
    form->offer_parts_to_copy(copy, stamp);
    between();
    return document::Document::open(copy);
  };

  auto form = open_fixture(dir, b);
  form->unprotect(u"pw");
  form->set_bookmark_text(u"S_1", u"保存的");
  form->set_bookmark_text(u"H_1", u"新页眉");
  form->protect(document::allow_only_form_fields, true, u"pw");
  form->save();
  form->close();
  {
    auto opened = copied(form, [] {});
    const auto read = document::open_docx_bytes(fixtures::read_file(copy), copy);
    EXPECT_EQ(doctest::main_xml_text(*opened), doctest::main_xml_text(*read));
    EXPECT_EQ(opened->bookmark_text(u"H_1"), u"新页眉");
    EXPECT_EQ(opened->control_names(), read->control_names());
    EXPECT_EQ(opened->protection_type(), document::allow_only_form_fields);
    EXPECT_EQ(opened->full_name(), copy);
    EXPECT_TRUE(opened->saved());
    opened->unprotect(u"pw");
    opened->set_bookmark_text(u"S_1", u"保存的");  // as it was: no change
    opened->protect(document::allow_only_form_fields, true, u"pw");
    EXPECT_TRUE(opened->saved());
    opened->unprotect(u"pw");
    opened->set_bookmark_text(u"S_1", u"副本的");
    opened->remove_control(u"lbl");
    EXPECT_FALSE(opened->saved());
    opened->save();
    opened->close();
    auto again = document::Document::open(copy);
    EXPECT_EQ(again->bookmark_text(u"S_1"), u"副本的");
    EXPECT_FALSE(again->has_control(u"lbl"));
    EXPECT_EQ(document::Document::open(form->full_name())->bookmark_text(u"S_1"), u"保存的");
  }
  {
    SCOPED_TRACE("the copy changed after it was made");
    DocxBuilder other;
    other.paragraph({bookmark("S_1", "另一个文件")});
    auto opened = copied(form, [&] { other.write(copy); });
    EXPECT_EQ(opened->bookmark_text(u"S_1"), u"另一个文件");
    opened->close();
  }
  {
    SCOPED_TRACE("a change not saved");
    auto open_form = document::Document::open(form->full_name());
    open_form->unprotect(u"pw");
    open_form->set_bookmark_text(u"S_1", u"没有保存");
    auto opened = copied(open_form, [] {});
    EXPECT_EQ(opened->bookmark_text(u"S_1"), u"保存的");
  }
}

}  // namespace
