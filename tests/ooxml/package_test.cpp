#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/automation/error.h"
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

TEST(ZipPackage, SavingTheSamePartsTwiceGivesTheSameBytesWhateverTheClock) {
  // Entries written anew carry one fixed time, so an unchanged save never
  // differs from the one before it by the seconds between them.
  fixtures::ScratchDir dir;
  fixtures::DocxBuilder b;
  b.paragraph("x");
  b.write(dir / "a.docx");
  ZipPackage pkg = ZipPackage::open(dir / "a.docx");
  pkg.write("word/styles.xml", "<styles/>");
  pkg.save(dir / "b.docx");
  const std::string first = fixtures::read_file(dir / "b.docx");
  // The DOS time and date of the local header: 1980-01-01 00:00.
  const std::size_t name = first.find("word/styles.xml");
  ASSERT_NE(name, std::string::npos);
  ASSERT_GE(name, 30u);
  const std::size_t header = name - 30;  // a fresh entry's name follows its 30-byte header
  ASSERT_EQ(first.substr(header, 4), std::string("PK\3\4", 4));
  EXPECT_EQ(first.substr(header + 10, 4), std::string("\0\0\x21\0", 4));
  ::sleep(2);
  pkg.save(dir / "b.docx");
  EXPECT_EQ(fixtures::read_file(dir / "b.docx"), first);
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

TEST(ZipPackage, WhatIsNoRegularFileIsRefusedBeforeAByteIsRead) {
  fixtures::ScratchDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe.docx").c_str(), 0600), 0);
  for (const std::filesystem::path& file : {std::filesystem::path("/dev/zero"), dir / "pipe.docx"}) {
    try {
      ZipPackage::open(file);
      ADD_FAILURE() << file;
    } catch (const automation::AutomationError& e) {
      EXPECT_EQ(e.number(), automation::error::file_error);
      EXPECT_NE(e.description().find(u"不是普通文件"), text::Text::npos) << e.what();
    }
  }
}

// Sets the uncompressed size the central directory states for every entry
// whose name starts with `prefix`: what a zip bomb states, at no cost.
void state_size(std::string& zip, const std::string& prefix, std::uint32_t size) {
  for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4)) {
    const std::size_t name_length = static_cast<unsigned char>(zip[at + 28]) | (static_cast<unsigned char>(zip[at + 29]) << 8);
    if (zip.compare(at + 46, std::min(prefix.size(), name_length), prefix) != 0) continue;
    for (int i = 0; i < 4; ++i) zip[at + 24 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  }
}

TEST(ZipPackage, APackageWhosePartsInflateBeyondTheTotalBoundIsRefusedAtOpen) {
  fixtures::ScratchDir dir;
  fixtures::DocxBuilder b;
  b.paragraph("x");
  for (const char* n : {"bulk/a.bin", "bulk/b.bin", "bulk/c.bin"}) b.part(n, "application/octet-stream", "small");
  b.write(dir / "bomb.docx");
  std::string zip = fixtures::read_file(dir / "bomb.docx");
  // Each part stays under the bound of one part; together they pass the total.
  const std::uint32_t each = static_cast<std::uint32_t>(max_package_size / 3 + 1);
  ASSERT_LT(each, max_part_size);
  state_size(zip, "bulk/", each);
  { std::ofstream(dir / "bomb.docx", std::ios::binary) << zip; }
  try {
    ZipPackage::open(dir / "bomb.docx");
    FAIL();
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.number(), automation::error::not_a_document);
    EXPECT_NE(e.description().find(u"总大小"), text::Text::npos) << e.what();
  }
}

// Sets a 32-bit field of every central directory record.
void set_central_field(std::string& zip, std::size_t field, std::uint32_t value) {
  for (std::size_t at = zip.find("PK\x01\x02"); at != std::string::npos; at = zip.find("PK\x01\x02", at + 4))
    for (int i = 0; i < 4; ++i) zip[at + field + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(ZipPackage, SizesAndOffsetsNear4GBNeitherWrapAroundNorBreakTheSavedPackage) {
  fixtures::ScratchDir dir;
  fixtures::DocxBuilder b;
  b.paragraph("x");
  b.write(dir / "good.docx");
  const std::string good = fixtures::read_file(dir / "good.docx");
  constexpr std::size_t compressed_size = 20, local_header_offset = 42;
  for (const std::size_t field : {compressed_size, local_header_offset}) {
    for (const std::uint32_t value : {0xFFFFFFF0u, 0xFFFFFF00u, 0xFFFF0000u}) {
      std::string zip = good;
      set_central_field(zip, field, value);
      { std::ofstream(dir / "odd.docx", std::ios::binary) << zip; }
      try {
        ZipPackage pkg = ZipPackage::open(dir / "odd.docx");
        pkg.save(dir / "saved.docx");
        ZipPackage back = ZipPackage::open(dir / "saved.docx");
        EXPECT_EQ(back.entry_names(), pkg.entry_names());
      } catch (const automation::AutomationError& e) {
        EXPECT_TRUE(e.number() == automation::error::not_a_document || e.number() == automation::error::file_error)
            << e.what();
      }
    }
  }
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
