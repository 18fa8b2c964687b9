// Bookmarks outside the main text: in headers, footers, footnotes and
// endnotes, found by name as Word's Bookmarks collection finds them.

#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

TEST(BookmarksInOtherStories, AreReadAndWrittenWhereTheyAre) {
  struct Case {
    const char* story;
    const char* part;  // the part that holds it
    std::function<void(DocxBuilder&)> place;
  };
  const Case cases[] = {
      {"header", "word/header1.xml", [](DocxBuilder& b) { b.header({run("页眉："), bookmark("S_note", "旧")}); }},
      {"footer", "word/footer1.xml", [](DocxBuilder& b) { b.footer({bookmark("S_note", "旧"), run(" 页脚")}); }},
      {"footnote", "word/footnotes.xml",
       [](DocxBuilder& b) { b.paragraph({run("正文"), b.footnote({run("注："), bookmark("S_note", "旧")})}); }},
      {"endnote", "word/endnotes.xml",
       [](DocxBuilder& b) { b.paragraph({run("正文"), b.endnote({bookmark("S_note", "旧")})}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.story);
    ScratchDir dir;
    DocxBuilder b;
    b.paragraph({bookmark("S_main", "正文书签")});
    c.place(b);
    auto doc = open_fixture(dir, b);
    ASSERT_TRUE(doc->has_bookmark(u"s_note"));
    EXPECT_EQ(doc->bookmark_text(u"S_note"), u"旧");
    EXPECT_EQ(doc->bookmark_names(), (std::vector<Text>{u"S_main", u"S_note"}));
    const std::string main_before = read_zip_entry(doc->full_name(), "word/document.xml");

    doc->set_bookmark_text(u"S_note", u"新\t值");
    auto again = reopen(doc);
    EXPECT_EQ(again->bookmark_text(u"S_note"), u"新\t值");
    EXPECT_EQ(again->bookmark_text(u"S_main"), u"正文书签");
    EXPECT_NE(read_zip_entry(again->full_name(), c.part).find("新"), std::string::npos);
    // The main text was not touched.
    EXPECT_EQ(read_zip_entry(again->full_name(), "word/document.xml"), main_before);
  }
}

TEST(BookmarksInOtherStories, TheMainTextComesFirstAndProtectionHoldsEverywhere) {
  ScratchDir dir;
  DocxBuilder b;
  b.header({bookmark("S_1", "in the header"), bookmark("S_head", "head")})
      .paragraph({run("x"), b.footnote({bookmark("S_2", "in a footnote")})})
      .paragraph({bookmark("S_1", "in the text")})
      .footer({bookmark("S_foot", "foot")})
      .protection(2, u"abcdef");
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"in the text");
  // Main text, then the footnotes, then the headers and footers.
  EXPECT_EQ(doc->bookmark_names(), (std::vector<Text>{u"S_1", u"S_2", u"S_head", u"S_foot"}));
  EXPECT_EQ(error_of([&] { doc->set_bookmark_text(u"S_head", u"x"); }).number(),
            automation::error::protected_document);
  EXPECT_EQ(doc->bookmark_text(u"S_head"), u"head");
  doc->unprotect(u"abcdef");
  doc->set_bookmark_text(u"S_2", u"注释");
  EXPECT_EQ(reopen(doc)->bookmark_text(u"S_2"), u"注释");
}

TEST(BookmarksInOtherStories, AWriteThereIsAnUnsavedChangeAndAVersionPutsItBack) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("正文")}).footer({bookmark("S_foot", "旧")});
  auto doc = open_fixture(dir, b);
  const document::PartsVersion before = doc->parts();
  doc->set_bookmark_text(u"S_foot", u"新");
  EXPECT_TRUE(doc->unsaved().content);
  doc->set_bookmark_text(u"S_foot", u"旧");
  EXPECT_TRUE(doc->saved());  // written back as it was: nothing to save
  doc->set_bookmark_text(u"S_foot", u"新");
  doc->restore(before);
  EXPECT_EQ(doc->bookmark_text(u"S_foot"), u"旧");
  EXPECT_TRUE(doc->saved());
}

}  // namespace
