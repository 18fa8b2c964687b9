#include <pugixml.hpp>

#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

TEST(BookmarkRead, JoinsRunsAndGivesWordsMarksForTabsBreaksAndParagraphs) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("before "), bookmark("S_1", "a\tb\vc"), run(" after")})
      .paragraph({bookmark_start("S_2"), run("one "), run("two", "<w:b/>")})
      .paragraph({run("three"), bookmark_end("S_2"), run(" tail")})
      .paragraph({bookmark("S_3", "")});
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"a\tb\vc");
  EXPECT_EQ(doc->bookmark_text(u"S_2"), u"one two\rthree");
  EXPECT_EQ(doc->bookmark_text(u"S_3"), u"");
  // Word compares bookmark names without regard to case.
  EXPECT_EQ(doc->bookmark_text(u"s_1"), u"a\tb\vc");
}

TEST(BookmarkRead, NotesAndBreaksReadAsWordsCharacters) {
  struct Case {
    const char* run_content;  // inside <w:r>
    Text read;
  };
  const Case cases[] = {
      {"<w:t>a</w:t><w:footnoteReference w:id=\"1\"/>", u"a\x02"},
      {"<w:endnoteReference w:id=\"2\"/><w:t>b</w:t>", u"\x02" u"b"},
      {"<w:footnoteRef/>", u"\x02"},
      {"<w:t>c</w:t><w:br w:type=\"column\"/><w:t>d</w:t>", u"c\x0E" u"d"},
      {"<w:br w:type=\"page\"/>", u"\f"},
      {"<w:br w:type=\"textWrapping\"/><w:br/>", u"\v\v"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    DocxBuilder b;
    b.paragraph({bookmark_start("S_1"), raw(std::string("<w:r>") + c.run_content + "</w:r>"), bookmark_end("S_1")});
    auto doc = open_fixture(dir, b);
    EXPECT_EQ(doc->bookmark_text(u"S_1"), c.read) << c.run_content;
  }
  // A column break written reads back as one.
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({bookmark("S_1", "x")});
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_1", u"左\x0E右");
  EXPECT_EQ(reopen(doc)->bookmark_text(u"S_1"), u"左\x0E右");
}

TEST(BookmarkWrite, WhatIsWrittenReadsBackUnchangedAlsoAfterSaving) {
  struct Case {
    Text written, read;
  };
  const Case cases[] = {
      {u"张三", u"张三"},
      {u"", u""},
      {u"  spaced  ", u"  spaced  "},
      {u"a\tb", u"a\tb"},
      {u"line\vbreak", u"line\vbreak"},
      {u"lf\nbreak", u"lf\vbreak"},
      {u"two\rparagraphs", u"two\rparagraphs"},
      {u"crlf\r\none mark", u"crlf\rone mark"},
      {u"ends with mark\r", u"ends with mark\r"},
      {u"\r\r", u"\r\r"},
      {u"a<b>&\"c\"", u"a<b>&\"c\""},
      {u"bell\a and nul\x01 dropped", u"bell and nul dropped"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    DocxBuilder b;
    b.paragraph({run("before "), bookmark("S_3020", "old text"), run(" after")});
    auto doc = open_fixture(dir, b);
    doc->set_bookmark_text(u"S_3020", c.written);
    EXPECT_EQ(doc->bookmark_text(u"S_3020"), c.read) << text::to_utf8(c.written);
    auto again = reopen(doc);
    EXPECT_EQ(again->bookmark_text(u"S_3020"), c.read) << text::to_utf8(c.written);
  }
}

TEST(BookmarkWrite, KeepsTheNeighbouringTextAndTheOrderOfParagraphs) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("A "), bookmark("S_1", "old"), run(" Z")})
      .paragraph({run("next paragraph"), bookmark("S_2", "")});
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_1", u"one\rtwo");
  doc->set_bookmark_text(u"S_2", u"!");
  auto again = reopen(doc);
  const std::string xml = doctest::main_xml_text(*again);
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_string(xml.c_str()));
  std::string paragraphs;
  for (pugi::xml_node p : parsed.document_element().child("w:body").children("w:p")) {
    for (pugi::xpath_node t : p.select_nodes(".//w:t")) paragraphs += t.node().child_value();
    paragraphs += "|";
  }
  EXPECT_EQ(paragraphs, "A one|two Z|next paragraph!|");
}

TEST(BookmarkWrite, KeepsTheRunFormattingOfTheReplacedTextOrOfTheRunBefore) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("x"), bookmark("S_bold", "old", "<w:b/><w:sz w:val=\"28\"/>")})
      .paragraph({run("italic before", "<w:i/>"), bookmark("S_empty", "")});
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_bold", u"new");
  doc->set_bookmark_text(u"S_empty", u"filled");
  doc->set_bookmark_text(u"S_bold", u"");
  doc->set_bookmark_text(u"S_bold", u"again");
  const std::string xml = doctest::main_xml_text(*doc);
  EXPECT_NE(xml.find("<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">filled</w:t></w:r>"),
            std::string::npos) << xml;
  // Emptied, the bookmark takes the formatting of the run before it.
  EXPECT_NE(xml.find("<w:r><w:t xml:space=\"preserve\">x</w:t></w:r><w:bookmarkStart"),
            std::string::npos) << xml;
  EXPECT_EQ(doc->bookmark_text(u"S_bold"), u"again");
}

// A hidden code beside its name (the ethnic group's, in the forms):
// emptied and reopened it still reads as hidden, and a value written later
// stays hidden.
TEST(BookmarkWrite, AHiddenBookmarkEmptiedStaysHidden) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("汉族"), bookmark("S_code", "1", "<w:vanish/>")});
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_code", u"");
  EXPECT_EQ(doc->bookmark_text(u"S_code"), u"");
  doc = reopen(doc);
  EXPECT_TRUE(doc->bookmark_hidden(u"S_code"));
  doc->set_bookmark_text(u"S_code", u"2");
  EXPECT_TRUE(doc->bookmark_hidden(u"S_code"));
  EXPECT_EQ(doc->bookmark_text(u"S_code"), u"2");
}

TEST(BookmarkWrite, ANewParagraphCopiesTheParagraphFormatting) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({bookmark("S_1", "x")}, "<w:jc w:val=\"center\"/>");
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_1", u"first\rsecond");
  pugi::xml_document parsed;
  parsed.load_string(doctest::main_xml_text(*doc).c_str());
  const auto centred = parsed.select_nodes("//w:p[w:pPr/w:jc/@w:val='center']");
  EXPECT_EQ(centred.size(), 2u);
}

TEST(BookmarkWrite, ABookmarkSpanningParagraphsBecomesOneParagraph) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("head "), bookmark_start("S_span"), run("one")})
      .paragraph("middle")
      .paragraph({run("three"), bookmark_end("S_span"), run(" tail")})
      .paragraph("after");
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_span", u"joined");
  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_span"), u"joined");
  pugi::xml_document parsed;
  parsed.load_string(doctest::main_xml_text(*again).c_str());
  EXPECT_EQ(parsed.select_nodes("/w:document/w:body/w:p").size(), 2u);
  EXPECT_STREQ(parsed.select_node("/w:document/w:body/w:p[2]//w:t").node().child_value(), "after");
}

TEST(BookmarkWrite, NoOtherBookmarkGainsTheWrittenText) {
  struct Case {
    const char* what;
    std::vector<fixtures::Run> runs;
    std::vector<std::pair<Text, Text>> writes;
    std::vector<std::pair<Text, Text>> reads;
  };
  const Case cases[] = {
      // LibreOffice saves two empty bookmarks at one place interleaved.
      {"interleaved, first then second",
       {run("x"), bookmark_start("A"), bookmark_start("B"), bookmark_end("A"), bookmark_end("B"), run("y")},
       {{u"A", u"甲"}, {u"B", u"乙"}}, {{u"A", u"甲"}, {u"B", u"乙"}}},
      {"interleaved, second then first",
       {run("x"), bookmark_start("A"), bookmark_start("B"), bookmark_end("A"), bookmark_end("B"), run("y")},
       {{u"B", u"乙"}, {u"A", u"甲"}}, {{u"A", u"甲"}, {u"B", u"乙"}}},
      {"nested: the inner one is emptied",
       {bookmark_start("O"), run("a"), bookmark("I", "b"), run("c"), bookmark_end("O")},
       {{u"O", u"新"}}, {{u"O", u"新"}, {u"I", u""}}},
      {"overlapping: the other keeps what lay outside",
       {bookmark_start("A"), run("a"), bookmark_start("B"), run("b"), bookmark_end("A"), run("c"), bookmark_end("B")},
       {{u"A", u"新"}}, {{u"A", u"新"}, {u"B", u"c"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    DocxBuilder b;
    b.paragraph(c.runs);
    auto doc = open_fixture(dir, b);
    for (const auto& [name, value] : c.writes) doc->set_bookmark_text(name, value);
    auto again = reopen(doc);
    for (const auto& [name, value] : c.reads) EXPECT_EQ(again->bookmark_text(name), value) << text::to_utf8(name);
  }
}

TEST(BookmarkWrite, OtherBookmarksInsideTheRangeSurviveTheWrite) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({bookmark_start("S_outer"), run("a"), bookmark("S_inner", "b"), run("c"),
               bookmark_end("S_outer")});
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_outer", u"new");
  EXPECT_TRUE(doc->has_bookmark(u"S_inner"));
  doc->set_bookmark_text(u"S_inner", u"inner");
  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_inner"), u"inner");
  EXPECT_TRUE(again->has_bookmark(u"S_outer"));
}

TEST(Bookmarks, AMissingBookmarkIsAnErrorNamingIt) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({bookmark("S_1", "x")});
  auto doc = open_fixture(dir, b);
  for (auto call : {std::function<void()>([&] { doc->bookmark_text(u"S_404"); }),
                    std::function<void()>([&] { doc->set_bookmark_text(u"S_404", u"y"); })}) {
    const auto e = error_of(call);
    EXPECT_EQ(e.number(), automation::error::collection_member_missing);
    EXPECT_NE(e.description().find(u"集合所要求的成员不存在。"), Text::npos);
    EXPECT_NE(e.description().find(u"S_404"), Text::npos);
  }
  EXPECT_FALSE(doc->has_bookmark(u"S_404"));
  EXPECT_TRUE(doc->saved());
}

TEST(Bookmarks, NamesAreListedInDocumentOrder) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({bookmark("S_b", "1"), bookmark("S_a", "2")}).paragraph({bookmark("WP_1", "")});
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->bookmark_names(), (std::vector<Text>{u"S_b", u"S_a", u"WP_1"}));
}

}  // namespace

namespace {

TEST(BookmarkWrite, MarksOutsideParagraphsAndInsideHyperlinks) {
  ScratchDir dir;
  DocxBuilder b;
  b.body_xml("<w:bookmarkStart w:id=\"800\" w:name=\"S_block\"/><w:p><w:r><w:t>whole</w:t></w:r></w:p>"
             "<w:bookmarkEnd w:id=\"800\"/>")
      .paragraph({raw("<w:hyperlink r:id=\"rIdX\"><w:r><w:t>link </w:t></w:r>"),
                  raw("<w:bookmarkStart w:id=\"801\" w:name=\"S_link\"/><w:r><w:t>old</w:t></w:r>"
                      "<w:bookmarkEnd w:id=\"801\"/></w:hyperlink>")});
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->bookmark_text(u"S_block"), u"whole\r");
  doc->set_bookmark_text(u"S_block", u"replaced");
  EXPECT_EQ(doc->bookmark_text(u"S_block"), u"replaced");

  doc->set_bookmark_text(u"S_link", u"new");
  EXPECT_EQ(doc->bookmark_text(u"S_link"), u"new");
  // A paragraph cannot start inside a hyperlink: refused, nothing changed.
  const auto e = error_of([&] { doc->set_bookmark_text(u"S_link", u"a\rb"); });
  EXPECT_EQ(e.number(), automation::error::bad_argument);
  EXPECT_NE(e.description().find(u"S_link"), Text::npos);
  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_link"), u"new");
  EXPECT_EQ(again->bookmark_text(u"S_block"), u"replaced");
}

// LibreOffice saves a free-text area (a block-level rich-text control
// filling a cell) as an inline control alone in its paragraph. Paragraphs
// written into it make it the block control again, the bookmark around the
// text; a plain-text control, or one with text beside it, stays refused.
TEST(BookmarkWrite, AnInlineControlAloneInItsParagraphTakesParagraphs) {
  ScratchDir dir;
  const auto inline_area = [](const std::string& name, const std::string& type, const std::string& beside) {
    return "<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr>" + beside + "<w:sdt><w:sdtPr><w:alias w:val=\"area_" + name +
           "\"/>" + type + "</w:sdtPr><w:sdtContent><w:bookmarkStart w:id=\"9" + name.substr(2) + "\" w:name=\"" + name +
           "\"/><w:bookmarkEnd w:id=\"9" + name.substr(2) + "\"/><w:r><w:rPr><w:b/></w:rPr></w:r></w:sdtContent></w:sdt></w:p>";
  };
  DocxBuilder b;
  b.table({{cell("其他"), cell("x")}})
      .body_xml(inline_area("S_1", "", "") + inline_area("S_2", "<w:text/>", "") +
                inline_area("S_3", "", "<w:r><w:t>前</w:t></w:r>"));
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_1", u"第一段\r第二段\r");
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"第一段\r第二段\r");
  for (const char16_t* refused : {u"S_2", u"S_3"}) {
    const auto e = error_of([&] { doc->set_bookmark_text(refused, u"a\rb"); });
    EXPECT_EQ(e.number(), automation::error::bad_argument);
  }
  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_1"), u"第一段\r第二段\r");
  EXPECT_EQ(again->control_caption(u"area_S_1"), u"第一段\r第二段\r");
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(doctest::main_xml_text(*again).c_str()));
  // The control holds the paragraphs, which keep the paragraph's formatting.
  const pugi::xpath_node_set ps = xml.select_nodes("//w:sdt[w:sdtPr/w:alias/@w:val='area_S_1']/w:sdtContent/w:p");
  ASSERT_EQ(ps.size(), 3u);
  for (const pugi::xpath_node& p : ps) EXPECT_STREQ(p.node().child("w:pPr").child("w:jc").attribute("w:val").value(), "both");
  EXPECT_EQ(xml.select_nodes("//w:p/w:sdt[w:sdtPr/w:alias/@w:val='area_S_1']").size(), 0u);
}

}  // namespace

namespace {

// Word's end-of-cell rules at every place Word puts a bookmark's marks in a
// table: the cell's end mark Chr(13) Chr(7) belongs to the range only when
// the range reaches past the cell's last paragraph mark; a row's end mark
// only when it reaches past the row.
const std::string S = "<w:bookmarkStart w:id=\"55\" w:name=\"B\"/>";
const std::string E = "<w:bookmarkEnd w:id=\"55\"/>";
std::string r(const std::string& t) { return "<w:r><w:t>" + t + "</w:t></w:r>"; }
std::string p(const std::string& content) { return "<w:p>" + content + "</w:p>"; }
std::string tc(const std::string& content) {
  return "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>" + content + "</w:tc>";
}
std::string tr(const std::string& cells) { return "<w:tr>" + cells + "</w:tr>"; }
std::string tbl(const std::string& rows) {
  return "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"2000\"/>"
         "<w:gridCol w:w=\"2000\"/></w:tblGrid>" + rows + "</w:tbl><w:p/>";
}
const std::string second_row = tr(tc(p(r("c"))) + tc(p(r("d"))));

TEST(BookmarkInTable, ReadsTheCellMarkOnlyWhenTheRangeReachesTheCellsEnd) {
  struct Case {
    const char* where;
    std::string table;
    Text read;
    bool one_cell;  // writing across cells: see the test after this one
  };
  const Case cases[] = {
      {"inside the paragraph", tbl(tr(tc(p(S + r("a") + E)) + tc(p(r("b")))) + second_row), u"a", true},
      {"end after the cell's paragraph", tbl(tr(tc(p(S + r("a")) + E) + tc(p(r("b")))) + second_row),
       u"a\r\a", true},
      {"both at cell level", tbl(tr(tc(S + p(r("a")) + E) + tc(p(r("b")))) + second_row), u"a\r\a", true},
      {"start at cell level, end in the paragraph", tbl(tr(tc(S + p(r("a") + E)) + tc(p(r("b")))) + second_row),
       u"a", true},
      {"collapsed in an empty cell", tbl(tr(tc(p(S + E)) + tc(p(r("b")))) + second_row), u"", true},
      {"two paragraphs, end after the last", tbl(tr(tc(p(S + r("a1")) + p(r("a2")) + E) + tc(p(r("b")))) + second_row),
       u"a1\ra2\r\a", true},
      {"two paragraphs, end inside the last", tbl(tr(tc(p(S + r("a1")) + p(r("a2") + E)) + tc(p(r("b")))) + second_row),
       u"a1\ra2", true},
      {"one cell at row level", tbl(tr(S + tc(p(r("a"))) + E + tc(p(r("b")))) + second_row), u"a\r\a", true},
      {"whole cells at row level", tbl(tr(S + tc(p(r("a"))) + tc(p(r("b"))) + E) + second_row),
       u"a\r\ab\r\a", false},
      {"a row and its end mark", tbl(tr(tc(p(S + r("a"))) + tc(p(r("b")))) + E + second_row),
       u"a\r\ab\r\a\r\a", false},
      {"the whole table at table level", "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>" + S +
           tr(tc(p(r("a"))) + tc(p(r("b")))) + second_row + E + "</w:tbl><w:p/>",
       u"a\r\ab\r\a\r\ac\r\ad\r\a\r\a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchDir dir;
    DocxBuilder b;
    b.body_xml(c.table);
    auto doc = open_fixture(dir, b);
    ASSERT_EQ(doc->bookmark_text(u"B"), c.read);
    EXPECT_EQ(doc->cell_text(1, 1, 2), u"b\r\a");
    auto paragraphs = [&] {
      pugi::xml_document parsed;
      parsed.load_string(doctest::main_xml_text(*doc).c_str());
      return parsed.select_nodes("//w:p").size();
    };
    const std::size_t paragraphs_before = paragraphs();
    if (!c.one_cell) continue;
    // Writing back what was read changes nothing, adds no paragraph.
    doc->set_bookmark_text(u"B", doc->bookmark_text(u"B"));
    EXPECT_EQ(doc->bookmark_text(u"B"), c.read);
    EXPECT_EQ(paragraphs(), paragraphs_before);
    // New text keeps the range's reach: the cell mark stays when it was there.
    doc->set_bookmark_text(u"B", u"新");
    const bool reached_end = c.read.ends_with(u"\r\a");
    auto again = reopen(doc);
    EXPECT_EQ(again->bookmark_text(u"B"), reached_end ? u"新\r\a" : u"新");
    EXPECT_EQ(again->cell_text(1, 1, 1), u"新\r\a");
    EXPECT_EQ(again->cell_text(1, 1, 2), u"b\r\a");
  }
}

// Each paragraph's text in document order, joined by "|".
std::string paragraph_texts(const document::Document& doc) {
  pugi::xml_document xml;
  xml.load_string(doctest::main_xml_text(doc).c_str());
  std::string out;
  bool first = true;
  for (const pugi::xpath_node& p : xml.select_nodes("//w:p")) {
    if (!first) out += "|";
    first = false;
    for (const pugi::xpath_node& t : p.node().select_nodes(".//w:t")) out += t.node().child_value();
  }
  return out;
}

// Word writes a range that starts and ends in different cells, or on either
// side of a table's edge: the text goes where the range starts, the rest of
// what it covers is emptied (a table it covers in part keeps its rows and
// cells), and the range closes around the new text.
TEST(BookmarkInTable, AWriteAcrossCellsGoesWhereTheRangeStarts) {
  const std::string body_before = p(r("前")), body_after = p(r("后"));
  const std::string row1 = tr(tc(p(r("a"))) + tc(p(r("b"))));
  struct Case {
    const char* where;
    std::string body;
    Text written;
    const char* paragraphs;  // after the write
  };
  const std::string grid = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>";
  const Case cases[] = {
      {"whole cells at row level", body_before + grid + tr(S + tc(p(r("a"))) + tc(p(r("b"))) + E) + second_row + "</w:tbl>" + body_after,
       u"新", "前|新||c|d|后"},
      {"paragraphs into the first cell", body_before + grid + tr(S + tc(p(r("a"))) + tc(p(r("b"))) + E) + second_row + "</w:tbl>" + body_after,
       u"新\r二", "前|新|二||c|d|后"},
      {"a row and its end mark", body_before + grid + tr(tc(p(S + r("a"))) + tc(p(r("b")))) + E + second_row + "</w:tbl>" + body_after,
       u"新", "前|新||c|d|后"},
      {"the whole table at table level", body_before + grid + S + row1 + second_row + E + "</w:tbl>" + body_after,
       u"新", "前|新||||后"},
      {"from a cell to table level", body_before + grid + tr(tc(p(r("a"))) + tc(p(S + r("b")))) + second_row + E + "</w:tbl>" + body_after,
       u"新", "前|a|新|||后"},
      {"from a paragraph before the table into a cell",
       p(r("前") + S + r("x")) + grid + row1 + tr(tc(p(r("c") + E + r("c2"))) + tc(p(r("d")))) + "</w:tbl>" + body_after,
       u"新", "前新|||c2|d|后"},
      {"from a cell into the paragraph after the table",
       body_before + grid + tr(tc(p(r("a"))) + tc(p(S + r("b")))) + second_row + "</w:tbl>" + p(r("后") + E + r("尾")),
       u"新", "前|a|新|||尾"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ScratchDir dir;
    DocxBuilder b;
    b.body_xml(c.body);
    auto doc = open_fixture(dir, b);
    doc->set_bookmark_text(u"B", c.written);
    auto again = reopen(doc);
    EXPECT_EQ(paragraph_texts(*again), c.paragraphs);
    EXPECT_EQ(again->bookmark_text(u"B"), c.written);
    // The table keeps its shape: two rows of two cells.
    for (int row = 1; row <= 2; ++row)
      for (int cell = 1; cell <= 2; ++cell) EXPECT_NO_THROW(again->cell_text(1, row, cell));
  }
}

// What still cannot be written across cells: a range that also crosses a
// control's edge, or holds a field that stays.
TEST(BookmarkInTable, AWriteAcrossCellsAndAControlsEdgeIsRefused) {
  const std::string grid = "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>";
  const std::string in_control = "<w:sdt><w:sdtPr><w:alias w:val=\"area\"/></w:sdtPr><w:sdtContent>" +
                                 p(r("b") + E) + "</w:sdtContent></w:sdt>";
  for (const std::string& body :
       {grid + tr(tc(p(S + r("a"))) + tc(in_control)) + "</w:tbl><w:p/>",
        grid + tr(tc(p(S + r("a"))) + tc(p(text_form_field("Text1", "b").xml + E))) + "</w:tbl><w:p/>"}) {
    ScratchDir dir;
    DocxBuilder b;
    b.body_xml(body);
    auto doc = open_fixture(dir, b);
    const std::string before = doctest::main_xml_text(*doc);
    const auto e = error_of([&] { doc->set_bookmark_text(u"B", u"新"); });
    EXPECT_EQ(e.number(), automation::error::bad_argument);
    EXPECT_NE(e.description().find(u"“B”"), Text::npos);
    EXPECT_EQ(doctest::main_xml_text(*doc), before);
  }
}

}  // namespace
