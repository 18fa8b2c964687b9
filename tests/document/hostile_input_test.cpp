// Documents made to hurt: parts nested deeper than anything Word writes.
// Each is refused cleanly when it opens, and a document just inside the
// bounds still reads, writes and saves.

#include <string>

#include "platform/ooxml/xml_part.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

std::string repeat(const std::string& s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Paragraph content sits at depth 4 (document, body, p).
constexpr std::size_t paragraph_content_depth = 4;

// A bookmark around `levels` nested smart tags holding one run.
Run bookmark_in_smart_tags(std::size_t levels) {
  return raw("<w:bookmarkStart w:id=\"7\" w:name=\"S_1\"/>" + repeat("<w:smartTag>", levels) +
             "<w:r><w:t>深处</w:t></w:r>" + repeat("</w:smartTag>", levels) + "<w:bookmarkEnd w:id=\"7\"/>");
}

// A label whose content is `levels` runs nested in each other.
Run label_of_nested_runs(std::size_t levels) {
  return raw("<w:sdt><w:sdtPr><w:alias w:val=\"lblA\"/><w:tag w:val=\"lblA\"/><w:text/></w:sdtPr><w:sdtContent>" +
             repeat("<w:r>", levels) + "<w:t>深处</w:t>" + repeat("</w:r>", levels) + "</w:sdtContent></w:sdt>");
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

}  // namespace
