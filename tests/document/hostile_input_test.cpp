// Documents and input made to hurt: parts nested deeper than anything Word
// writes, or one part given two roles, are refused cleanly when they open,
// while a document just inside the bounds still reads, writes and saves;
// characters XML cannot hold never reach a saved part.

#include <string>

#include "platform/ooxml/xml_part.h"
#include "platform/ooxml/zip_package.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

// Paragraph content sits at depth 4 (document, body, p).
constexpr std::size_t paragraph_content_depth = 4;

// A bookmark around `levels` nested smart tags holding one run.
Run bookmark_in_smart_tags(std::size_t levels) {
  return raw("<w:bookmarkStart w:id=\"7\" w:name=\"S_1\"/>" +
             nested("<w:smartTag>", "<w:r><w:t>深处</w:t></w:r>", "</w:smartTag>", levels) +
             "<w:bookmarkEnd w:id=\"7\"/>");
}

// A label whose content is `levels` runs nested in each other.
Run label_of_nested_runs(std::size_t levels) {
  return raw("<w:sdt><w:sdtPr><w:alias w:val=\"lblA\"/><w:tag w:val=\"lblA\"/><w:text/></w:sdtPr><w:sdtContent>" +
             nested("<w:r>", "<w:t>深处</w:t>", "</w:r>", levels) + "</w:sdtContent></w:sdt>");
}

void expect_refused_for_depth(const ScratchDir& dir, const DocxBuilder& b) {
  b.write(dir / "deep.docx");
  const auto e = error_of([&] { document::Document::open(dir / "deep.docx"); });
  EXPECT_EQ(e.number(), automation::error::not_a_document);
  const std::string what = text::to_utf8(e.description());
  EXPECT_NE(what.find("word/document.xml"), std::string::npos) << what;
  EXPECT_NE(what.find("嵌套超过 1000 层"), std::string::npos) << what;
}

TEST(DeepNesting, ThousandsOfLevelsAreRefusedWhenTheDocumentOpens) {
  ScratchDir dir;
  expect_refused_for_depth(dir, DocxBuilder().paragraph({bookmark_in_smart_tags(200000)}));
  expect_refused_for_depth(dir, DocxBuilder().paragraph({label_of_nested_runs(100000)}));
  // One level past the bound is enough.
  const std::size_t tags = ooxml::max_xml_depth - paragraph_content_depth - 1;  // the run and its text below
  expect_refused_for_depth(dir, DocxBuilder().paragraph({bookmark_in_smart_tags(tags + 1)}));
}

TEST(DeepNesting, ADocumentAtTheBoundReadsWritesAndSaves) {
  ScratchDir dir;
  // The text element of the innermost run stands exactly at the bound.
  const std::size_t tags = ooxml::max_xml_depth - paragraph_content_depth - 1;
  const std::size_t runs = ooxml::max_xml_depth - paragraph_content_depth - 2;  // below sdt and sdtContent
  auto doc = open_fixture(dir, DocxBuilder()
                                   .paragraph({bookmark_in_smart_tags(tags)})
                                   .paragraph({label_of_nested_runs(runs)}));
  EXPECT_EQ(doc->bookmark_text(u"S_1"), u"深处");
  EXPECT_EQ(doc->control_caption(u"lblA"), u"深处");
  doc->set_bookmark_text(u"S_1", u"新值");
  doc->set_control_caption(u"lblA", u"哲学");
  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_1"), u"新值");
  EXPECT_EQ(again->control_caption(u"lblA"), u"哲学");
}

// A label bound to the innermost of `levels` nested elements of its custom
// XML item, by a path of as many steps.
DocxBuilder deeply_bound_label(std::size_t levels) {
  std::string xpath;
  for (std::size_t i = 0; i < levels; ++i) xpath += "/ns0:a[1]";
  DocxBuilder b;
  b.custom_xml_item("{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}",
                    "<?xml version=\"1.0\"?><a xmlns=\"urn:deep\">" + nested("<a>", "旧", "</a>", levels - 1) + "</a>")
      .paragraph({bound_label("lblDeep", "{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}", xpath, "xmlns:ns0='urn:deep'",
                              "<w:r><w:t>旧</w:t></w:r>")});
  return b;
}

// The custom XML items are parts like any other: one nested past the bound
// is never walked (its label's text is written all the same, as for an item
// that cannot be read), one at the bound is written down its whole path.
TEST(DeepNesting, ACustomXmlItemPastTheBoundIsLeftAsItIs) {
  struct Case {
    std::size_t levels;
    bool item_written;
  };
  for (const Case c : {Case{ooxml::max_xml_depth, true}, Case{ooxml::max_xml_depth + 1, false}, Case{200000, false}}) {
    SCOPED_TRACE(c.levels);
    ScratchDir dir;
    auto doc = open_fixture(dir, deeply_bound_label(c.levels));
    const std::string before = read_zip_entry(doc->full_name(), "customXml/item1.xml");
    doc->set_control_caption(u"lblDeep", u"新值");
    auto again = reopen(doc);
    EXPECT_EQ(again->control_caption(u"lblDeep"), u"新值");
    const std::string item = read_zip_entry(again->full_name(), "customXml/item1.xml");
    if (!c.item_written) {
      EXPECT_EQ(item, before);
      continue;
    }
    EXPECT_NE(item.find("<a>新值</a>"), std::string::npos);
    EXPECT_EQ(item.find("旧"), std::string::npos);
  }
}

// Whether every character of the UTF-8 bytes is one XML 1.0 allows (Char):
// tab, line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD and the
// planes above, each correctly encoded.
bool only_xml_chars(std::string_view utf8, std::string* bad) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > utf8.size()) return *bad = "byte " + std::to_string(i), false;
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    const bool ok = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                    (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if (!ok) return *bad = "U+" + std::to_string(static_cast<unsigned long>(cp)) + " at byte " + std::to_string(i), false;
    i += len;
  }
  return true;
}

TEST(TypedText, CharactersXmlCannotHoldAreLeftOutAndTheSavedFormStaysXml) {
  ScratchDir dir;
  auto doc = open_fixture(dir, DocxBuilder()
                                   .paragraph({bookmark("S_1", "旧")})
                                   .paragraph({label("lblA", "[录入修改]")})
                                   .paragraph({checkbox("CheckBox1", false)})
                                   .table({{cell("x")}}));
  // U+FFFE, U+FFFF, a lone high and a lone low surrogate, a control
  // character, and a correct pair (U+1F600) that stays.
  const Text typed = u"前\uFFFE\uFFFF" + Text(1, char16_t(0xD800)) + u"中" + Text(1, char16_t(0xDC00)) +
                     u"\x01后\U0001F600";
  const Text kept = u"前中后\U0001F600";
  doc->set_bookmark_text(u"S_1", typed);
  doc->set_control_caption(u"lblA", typed);
  doc->set_cell_text(1, 1, 1, typed);
  doc->set_checkbox_value(u"CheckBox1", true);
  EXPECT_EQ(doc->bookmark_text(u"S_1"), kept);
  EXPECT_EQ(doc->control_caption(u"lblA"), kept);
  EXPECT_EQ(doc->cell_text(1, 1, 1), kept + u"\r\a");

  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_1"), kept);
  const std::string xml = ooxml::ZipPackage::open(again->full_name()).read("word/document.xml");
  std::string bad;
  EXPECT_TRUE(only_xml_chars(xml, &bad)) << bad;
}

// A check box whose own states name characters XML cannot hold shows the
// usual box instead.
TEST(TypedText, ACheckBoxStateOutsideXmlShowsTheUsualBox) {
  ScratchDir dir;
  std::string box = checkbox("CheckBox1", false).xml;
  box.replace(box.find("w14:val=\"2612\""), 14, "w14:val=\"FFFF\"");
  auto doc = open_fixture(dir, DocxBuilder().paragraph({raw(box)}));
  doc->set_checkbox_value(u"CheckBox1", true);
  EXPECT_EQ(doc->control_caption(u"CheckBox1"), u"\u2612");
}

// A package whose relationships give one part two roles (settings.xml and
// document.xml the same part, say) would save one role's tree over the
// other's: it is refused when it opens, naming the part and both roles.
TEST(SharedParts, APartReachedUnderTwoRolesIsRefused) {
  struct Case {
    const char* what;
    const char* settings_target;  // relative to word/document.xml
    const char* part;
    const char* roles;
  };
  const Case cases[] = {
      {"settings are the main part", "document.xml", "word/document.xml", "主文档和文档设置"},
      {"the same, spelt in other case", "Document.XML", "word/document.xml", "主文档和文档设置"},
      {"settings are the package's relationships", "../_rels/.rels", "_rels/.rels", "包的关系和文档设置"},
      {"settings are the main part's relationships", "_rels/document.xml.rels", "word/_rels/document.xml.rels",
       "主文档的关系和文档设置"},
      {"settings are the content types", "../[Content_Types].xml", "[Content_Types].xml", "内容类型和文档设置"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    DocxBuilder().paragraph({bookmark("S_1", "旧")}).protection(2, u"abcdef").write(dir / "form.docx");
    {
      auto package = ooxml::ZipPackage::open(dir / "form.docx");
      std::string rels = package.read("word/_rels/document.xml.rels");
      rels.replace(rels.find("Target=\"settings.xml\""), 21, "Target=\"" + std::string(c.settings_target) + "\"");
      package.write("word/_rels/document.xml.rels", rels);
      package.save(dir / "form.docx");
    }
    const std::string before = read_file(dir / "form.docx");
    const auto e = error_of([&] { document::Document::open(dir / "form.docx"); });
    EXPECT_EQ(e.number(), automation::error::not_a_document);
    const std::string what = text::to_utf8(e.description());
    EXPECT_NE(what.find(std::string("部件“") + c.part + "”"), std::string::npos) << what;
    EXPECT_NE(what.find(c.roles), std::string::npos) << what;
    EXPECT_EQ(read_file(dir / "form.docx"), before);
  }
}

// Nor can a custom part be written over a part the document already uses:
// here the main part itself lives where the bindings would go.
TEST(SharedParts, ACustomPartCannotTakeOverAPartInUse) {
  ScratchDir dir;
  DocxBuilder().paragraph({bookmark("S_1", "旧")}).write(dir / "form.docx");
  {
    auto package = ooxml::ZipPackage::open(dir / "form.docx");
    package.write("formdesk/bindings.xml", package.read("word/document.xml"));
    std::string rels = package.read("_rels/.rels");
    rels.replace(rels.find("Target=\"word/document.xml\""), 26, "Target=\"formdesk/bindings.xml\"");
    package.write("_rels/.rels", rels);
    package.save(dir / "form.docx");
  }
  auto doc = document::Document::open(dir / "form.docx");
  ASSERT_EQ(doc->bookmark_text(u"S_1"), u"旧");
  const auto e = error_of([&] { doc->set_custom_part("/formdesk/bindings.xml", "application/xml", "<b/>"); });
  EXPECT_NE(text::to_utf8(e.description()).find("已用作主文档"), std::string::npos) << text::to_utf8(e.description());
  doc->set_bookmark_text(u"S_1", u"新");
  EXPECT_EQ(reopen(doc)->bookmark_text(u"S_1"), u"新");
}

}  // namespace
