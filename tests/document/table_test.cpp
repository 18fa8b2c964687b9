#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

DocxBuilder two_tables() {
  DocxBuilder b;
  b.paragraph("intro")
      .table({{cell("x"), cell("")},
              {cell_paragraphs({{run("p1")}, {run("p2", "<w:b/>")}}), cell({bookmark("S_9", "bm")})}})
      .body_xml(
          // A table inside a block-level control still counts as a top-level
          // table; the table nested in its cell does not.
          "<w:sdt><w:sdtPr><w:tag w:val=\"wrapper\"/></w:sdtPr><w:sdtContent><w:tbl><w:tr><w:tc>"
          "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>nested</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
          "<w:p><w:r><w:t>outer</w:t></w:r></w:p></w:tc></w:tr></w:tbl></w:sdtContent></w:sdt><w:p/>");
  return b;
}

TEST(Tables, CellTextEndsWithTheCellMarkAndJoinsParagraphs) {
  ScratchDir dir;
  auto doc = open_fixture(dir, two_tables());
  EXPECT_EQ(doc->table_count(), 2);
  EXPECT_EQ(doc->cell_text(1, 1, 1), u"x\r\a");
  EXPECT_EQ(doc->cell_text(1, 1, 2), u"\r\a");
  EXPECT_EQ(doc->cell_text(1, 2, 1), u"p1\rp2\r\a");
  EXPECT_EQ(doc->cell_text(2, 1, 1), u"nested\r\a\r\aouter\r\a");
}

TEST(Tables, WrittenCellTextReadsBackWithTheCellMark) {
  ScratchDir dir;
  auto doc = open_fixture(dir, two_tables());
  doc->set_cell_text(1, 2, 1, u"one\rtwo");
  doc->set_cell_text(1, 1, 1, u"");
  doc->set_cell_text(1, 1, 2, u"y\r\a");  // what GetCell gave back
  auto again = reopen(doc);
  EXPECT_EQ(again->cell_text(1, 2, 1), u"one\rtwo\r\a");
  EXPECT_EQ(again->cell_text(1, 1, 1), u"\r\a");
  EXPECT_EQ(again->cell_text(1, 1, 2), u"y\r\a");
  // The first run's formatting is kept for the new text.
  EXPECT_NE(doctest::main_xml_text(*again).find("<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t xml:space=\"preserve\">one"),
            std::string::npos);
}

TEST(Tables, ABookmarkInAWrittenCellStaysAroundTheNewText) {
  ScratchDir dir;
  auto doc = open_fixture(dir, two_tables());
  doc->set_cell_text(1, 2, 2, u"new");
  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_9"), u"new");
}

TEST(Tables, MissingTableRowOrCellIsAnErrorNamingIt) {
  ScratchDir dir;
  auto doc = open_fixture(dir, two_tables());
  struct Case {
    int t, r, c;
    Text named;
  };
  for (const Case& c : {Case{3, 1, 1, u"表格 3"}, Case{0, 1, 1, u"表格 0"},
                        Case{1, 3, 1, u"第 3 行"}, Case{1, 1, 5, u"第 5 个单元格"}}) {
    const auto e = error_of([&] { doc->cell_text(c.t, c.r, c.c); });
    EXPECT_EQ(e.number(), automation::error::collection_member_missing);
    EXPECT_NE(e.description().find(c.named), Text::npos) << text::to_utf8(e.description());
    EXPECT_EQ(error_of([&] { doc->set_cell_text(c.t, c.r, c.c, u"z"); }).number(),
              automation::error::collection_member_missing);
  }
  EXPECT_TRUE(doc->saved());
}

}  // namespace
