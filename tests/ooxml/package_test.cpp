#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/automation/error.h"
#include "platform/ooxml/atomic_file.h"
#include "platform/ooxml/relationships.h"
#include "platform/ooxml/zip_package.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

using namespace ooxml;

namespace {

TEST(ZipPackage, ReplacedEntriesAreWrittenAndTheRestCopied) {
  fixtures::ScratchDir dir;
  fixtures::DocxBuilder b;
  b.paragraph("x").image(100000);
  b.write(dir / "a.docx");
  ZipPackage pkg = ZipPackage::open(dir / "a.docx");
  EXPECT_TRUE(pkg.has_entry("WORD/Document.xml"));  // part names ignore case
  EXPECT_EQ(pkg.uncompressed_size("word/media/image1.png"), 100000u);
  pkg.write("word/styles.xml", "<styles/>");
  pkg.write("extra/new.bin", std::string(5000, 'z'));
  EXPECT_TRUE(pkg.changed("word/styles.xml"));
  EXPECT_FALSE(pkg.changed("word/document.xml"));
  pkg.save(dir / "b.docx");

  ZipPackage back = ZipPackage::open(dir / "b.docx");
  EXPECT_EQ(back.read("word/styles.xml"), "<styles/>");
  EXPECT_EQ(back.read("extra/new.bin"), std::string(5000, 'z'));
  EXPECT_EQ(back.read("word/media/image1.png"), pkg.read("word/media/image1.png"));
  EXPECT_EQ(back.entry_names().front(), "[Content_Types].xml");
}

TEST(ZipPackage, AMissingEntryIsAnErrorNamingIt) {
  fixtures::ScratchDir dir;
  fixtures::DocxBuilder().write(dir / "a.docx");
  ZipPackage pkg = ZipPackage::open(dir / "a.docx");
  try {
    pkg.read("word/missing.xml");
    FAIL();
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), automation::error::not_a_document);
    EXPECT_NE(e.description().find(u"word/missing.xml"), text::Text::npos);
  }
}

TEST(AtomicFile, AFailingWriterLeavesTheTargetAndNoTemporaryFile) {
  fixtures::ScratchDir dir;
  std::ofstream(dir / "t.docx") << "original";
  try {
    replace_file_atomically(dir / "t.docx", [](int fd) {
      ASSERT_EQ(::write(fd, "half", 4), 4);
      throw std::runtime_error("writer failed");
    });
    FAIL();
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), automation::error::file_error);
    EXPECT_NE(e.description().find(u"t.docx"), text::Text::npos);
  }
  EXPECT_EQ(fixtures::read_file(dir / "t.docx"), "original");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

  replace_file_atomically(dir / "t.docx", [](int fd) { ASSERT_EQ(::write(fd, "replaced", 8), 8); });
  EXPECT_EQ(fixtures::read_file(dir / "t.docx"), "replaced");
}

TEST(Relationships, TargetsResolveAgainstTheSourcePart) {
  struct Case {
    const char* source;
    const char* target;
    const char* part;
  };
  for (const Case& c : {Case{"/word/document.xml", "media/a.png", "/word/media/a.png"},
                        Case{"/word/document.xml", "../customXml/item1.xml", "/customXml/item1.xml"},
                        Case{"/", "word/document.xml", "/word/document.xml"},
                        Case{"/word/document.xml", "/abs/x.xml", "/abs/x.xml"},
                        Case{"/word/document.xml", "./settings.xml", "/word/settings.xml"}})
    EXPECT_EQ(resolve_target(c.source, c.target), c.part) << c.target;
  EXPECT_EQ(rels_entry_for("/word/document.xml"), "word/_rels/document.xml.rels");
  EXPECT_EQ(rels_entry_for("/"), "_rels/.rels");
}

}  // namespace
