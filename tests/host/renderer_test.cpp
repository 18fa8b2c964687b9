// The renderer: what a form's main part looks like in the view, and where
// its bookmarks and clickable areas land.

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include "host/app/document_renderer.h"

namespace {

struct Rendered {
  pugi::xml_document xml;
  host::RenderedDocument doc;

  QString text(host::TextRange r) const {
    QTextCursor c(doc.text.get());
    c.setPosition(r.start);
    c.setPosition(r.end, QTextCursor::KeepAnchor);
    return c.selectedText();
  }
  QTextCharFormat format_at(const QString& needle) const {
    const int at = doc.text->toPlainText().indexOf(needle);
    EXPECT_GE(at, 0) << needle.toStdString();
    QTextCursor c(doc.text.get());
    c.setPosition(at + 1);  // the format of the character before the cursor
    return c.charFormat();
  }
};

std::unique_ptr<Rendered> render(const std::string& body, const host::StyleSheet& styles = {},
                                 const host::RenderOptions& options = {}) {
  auto r = std::make_unique<Rendered>();
  const std::string xml =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"><w:body>" +
      body + "</w:body></w:document>";
  EXPECT_TRUE(r->xml.load_string(xml.c_str()));
  r->doc = host::render_document(r->xml, styles, options);
  return r;
}

std::string styles_xml(const std::string& styles) {
  return "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">" + styles +
         "</w:styles>";
}

QTextTable* first_table(const Rendered& r) {
  QTextCursor c(r.doc.text.get());
  for (QTextBlock b = r.doc.text->begin(); b.isValid(); b = b.next()) {
    c.setPosition(b.position());
    if (QTextTable* t = c.currentTable()) return t;
  }
  return nullptr;
}

std::string cell_xml(const std::string& text, const std::string& props = {}) {
  return "<w:tc><w:tcPr>" + props + "</w:tcPr><w:p><w:r><w:t>" + text + "</w:t></w:r></w:p></w:tc>";
}

std::string label(const std::string& name, const std::string& text) {
  return "<w:sdt><w:sdtPr><w:alias w:val=\"" + name + "\"/><w:tag w:val=\"" + name +
         "\"/><w:text/></w:sdtPr><w:sdtContent><w:r><w:t>" + text + "</w:t></w:r></w:sdtContent></w:sdt>";
}

TEST(Renderer, ParagraphsKeepRunFormattingAndAlignment) {
  auto r = render(
      "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>"
      "<w:t>标题</w:t></w:r></w:p>"
      "<w:p><w:r><w:rPr><w:i/><w:b w:val=\"0\"/></w:rPr><w:t>斜体</w:t></w:r>"
      "<w:r><w:rPr><w:vanish/></w:rPr><w:t>隐藏</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>PAGE</w:instrText></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r>"
      "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
  EXPECT_EQ(r->doc.text->toPlainText(), QStringLiteral("标题\n斜体7"));
  const QTextCharFormat title = r->format_at(QStringLiteral("标题"));
  EXPECT_EQ(title.fontWeight(), QFont::Bold);
  EXPECT_DOUBLE_EQ(title.fontPointSize(), 16.0);
  EXPECT_EQ(r->doc.text->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QTextCharFormat italic = r->format_at(QStringLiteral("斜体"));
  EXPECT_TRUE(italic.fontItalic());
  EXPECT_NE(italic.fontWeight(), QFont::Bold);
}

TEST(Renderer, TablesHaveBordersAndMergedCells) {
  // Row 1: a cell spanning two columns, then one starting a vertical merge.
  // Row 2: two cells, then the continuation of the merge.
  auto r = render(
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"1000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>"
      "<w:tr><w:tc><w:tcPr><w:gridSpan w:val=\"2\"/></w:tcPr><w:p><w:r><w:t>A</w:t></w:r></w:p></w:tc>"
      "<w:tc><w:tcPr><w:vMerge w:val=\"restart\"/></w:tcPr><w:p><w:r><w:t>C</w:t></w:r></w:p></w:tc></w:tr>"
      "<w:tr><w:tc><w:p><w:r><w:t>D</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>E</w:t></w:r></w:p></w:tc>"
      "<w:tc><w:tcPr><w:vMerge/></w:tcPr><w:p/></w:tc></w:tr></w:tbl>"
      "<w:p><w:r><w:t>after</w:t></w:r></w:p>");
  QTextCursor c(r->doc.text.get());
  c.setPosition(r->doc.text->toPlainText().indexOf('A'));
  QTextTable* table = c.currentTable();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 3);
  EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
  EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
  auto cell_text = [&](int row, int col) {
    QTextTableCell cell = table->cellAt(row, col);
    QTextCursor cc = cell.firstCursorPosition();
    cc.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cc.selectedText();
  };
  EXPECT_EQ(cell_text(0, 0), "A");
  EXPECT_EQ(cell_text(0, 2), "C");
  EXPECT_EQ(cell_text(1, 0), "D");
  EXPECT_EQ(cell_text(1, 1), "E");
  EXPECT_TRUE(r->doc.text->toPlainText().endsWith("after"));
}

TEST(Renderer, TablesDrawTheLinesTheirStyleTheTableAndEachCellGive) {
  // The style draws every line; the table takes its inside vertical lines
  // away; one cell draws a thick red bottom of its own. No lines at all
  // where nothing names them.
  const host::StyleSheet styles = host::StyleSheet::parse(styles_xml(
      "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:tblPr><w:tblBorders>"
      "<w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
      "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
      "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/>"
      "</w:tblBorders></w:tblPr></w:style>"));
  const std::string rows = "<w:tr>" + cell_xml("a") + cell_xml("b") + "</w:tr><w:tr>" +
                           cell_xml("c", "<w:tcBorders><w:bottom w:val=\"double\" w:sz=\"12\" w:color=\"FF0000\"/></w:tcBorders>") +
                           cell_xml("d") + "</w:tr>";
  auto styled = render("<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/><w:tblBorders><w:insideV w:val=\"nil\"/>"
                       "</w:tblBorders></w:tblPr>" + rows + "</w:tbl>", styles);
  QTextTable* t = first_table(*styled);
  ASSERT_NE(t, nullptr);
  auto cell = [&](int r, int c) { return t->cellAt(r, c).format().toTableCellFormat(); };
  EXPECT_GT(cell(0, 0).topBorder(), 0);
  EXPECT_GT(cell(0, 0).leftBorder(), 0);
  EXPECT_EQ(cell(0, 0).rightBorder(), 0);  // inside vertical: taken away by the table
  EXPECT_GT(cell(0, 1).rightBorder(), 0);  // the table's outer edge
  EXPECT_GT(cell(0, 0).bottomBorder(), 0);  // inside horizontal, from the style
  EXPECT_EQ(cell(1, 0).bottomBorderStyle(), QTextFrameFormat::BorderStyle_Double);
  EXPECT_EQ(cell(1, 0).bottomBorderBrush().color(), QColor(Qt::red));
  EXPECT_GE(cell(1, 0).bottomBorder(), 2);

  auto bare = render("<w:tbl>" + rows + "</w:tbl>");
  QTextTable* plain = first_table(*bare);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->cellAt(0, 0).format().toTableCellFormat().topBorder(), 0);
}

TEST(Renderer, RowsAreAtLeastAsHighAsTheDocumentSaysAndAsWideAsThePage) {
  auto r = render("<w:tbl><w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"6000\"/></w:tblGrid>"
                  "<w:tr><w:trPr><w:trHeight w:val=\"2800\" w:hRule=\"atLeast\"/></w:trPr>" +
                  cell_xml("高", "<w:vAlign w:val=\"center\"/>") + cell_xml("行") + "</w:tr><w:tr>" + cell_xml("低") +
                  cell_xml("行") + "</w:tr></w:tbl>"
                  "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:left=\"1247\" w:right=\"1247\"/></w:sectPr>");
  // The page's text is 9412 twips wide: 627 pixels, and the view's margins.
  EXPECT_NEAR(r->doc.page_width, 627 + 72, 1);
  QTextTable* t = first_table(*r);
  ASSERT_NE(t, nullptr);
  r->doc.text->setTextWidth(r->doc.page_width);
  QAbstractTextDocumentLayout* layout = r->doc.text->documentLayout();
  const double first = layout->blockBoundingRect(t->cellAt(0, 0).firstCursorPosition().block()).top();
  const double second = layout->blockBoundingRect(t->cellAt(1, 0).firstCursorPosition().block()).top();
  const double tall = layout->blockBoundingRect(t->cellAt(0, 1).firstCursorPosition().block()).top();
  EXPECT_GE(second - tall, 2800 / 15.0 - 4);  // the first row is 2800 twips high
  EXPECT_GT(first, tall + 50);                  // and its centred cell sits in the middle
  EXPECT_EQ(t->format().width(), QTextLength(QTextLength::FixedLength, 9000 / 15.0));
}

TEST(Renderer, RunsAskForTheDocumentsFontsAsThisMachineHasThem) {
  auto r = render("<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:eastAsia=\"SimHei\"/></w:rPr>"
                  "<w:t>标题 Title</w:t></w:r></w:p>");
  const QStringList families = r->format_at(QStringLiteral("标题")).fontFamilies().toStringList();
  ASSERT_EQ(families.size(), 2);
  EXPECT_EQ(families[1], QStringLiteral("Noto Sans CJK SC"));  // fontconfig's Chinese sans for SimHei
  EXPECT_NE(families[0], QStringLiteral("Noto Sans CJK SC"));
}

TEST(Renderer, PicturesAndHeadersAreNotedAndControlsThatDoNothingAreDrawnPlain) {
  host::RenderOptions options;
  options.control_acts = [](const QString& name) { return name != QStringLiteral("Label_3002"); };
  auto r = render("<w:p><w:r><w:drawing/></w:r></w:p><w:p>" + label("Label_3002", "110000") +
                      label("lblXL_3019", "[录入修改]") + "</w:p>"
                      "<w:sectPr><w:headerReference w:type=\"default\"/></w:sectPr>",
                  {}, options);
  const QString shown = r->doc.text->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("页眉和页脚"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("〔图片：打印预览中可以看到〕"))) << shown.toStdString();
  const host::ClickableArea* code = r->doc.find_area(host::FormLink::Kind::control, "Label_3002");
  ASSERT_NE(code, nullptr);
  EXPECT_FALSE(code->active);
  EXPECT_FALSE(r->format_at(QStringLiteral("110000")).isAnchor());
  EXPECT_TRUE(r->format_at(QStringLiteral("[录入修改]")).isAnchor());
}

TEST(Renderer, ContentControlsBecomeClickableAreas) {
  auto r = render(
      "<w:p><w:r><w:t>学习经历：</w:t></w:r>" + label("lblXL_3019", "[录入修改]") +
      label("Label_3002", "") +
      "<w:sdt><w:sdtPr><w:tag w:val=\"ckbLDZ\"/><w14:checkbox><w14:checked w14:val=\"1\"/></w14:checkbox>"
      "</w:sdtPr><w:sdtContent><w:r><w:t>\xe2\x98\x90</w:t></w:r></w:sdtContent></w:sdt>"
      "<w:sdt><w:sdtPr><w:tag w:val=\"ckbGZZ\"/><w14:checkbox><w14:checked w14:val=\"0\"/></w14:checkbox>"
      "</w:sdtPr><w:sdtContent><w:r><w:t>\xe2\x98\x92</w:t></w:r></w:sdtContent></w:sdt></w:p>"
      "<w:sdt><w:sdtPr><w:tag w:val=\"txt_3072\"/><w:richText/></w:sdtPr><w:sdtContent>"
      "<w:p><w:bookmarkStart w:id=\"1\" w:name=\"S_3072\"/><w:r><w:t>成果</w:t></w:r>"
      "<w:bookmarkEnd w:id=\"1\"/></w:p></w:sdtContent></w:sdt>"
      "<w:sdt><w:sdtPr><w:tag w:val=\"txt_5001\"/></w:sdtPr><w:sdtContent>"
      "<w:p><w:bookmarkStart w:id=\"2\" w:name=\"S_5001\"/><w:bookmarkEnd w:id=\"2\"/></w:p>"
      "</w:sdtContent></w:sdt>");
  using K = host::FormLink::Kind;
  const auto& areas = r->doc.areas;
  ASSERT_EQ(areas.size(), 6u);
  struct Expected {
    K kind;
    const char* name;
    QString shown;
  } expected[] = {
      {K::control, "lblXL_3019", QStringLiteral("[录入修改]")},
      {K::control, "Label_3002", QStringLiteral("\u3000\u3000\u3000\u3000")},  // empty, still clickable
      {K::checkbox, "ckbLDZ", QStringLiteral("\u2612")},  // drawn from its value, not its text
      {K::checkbox, "ckbGZZ", QStringLiteral("\u2610")},
      {K::free_text, "S_3072", QStringLiteral("成果")},
      {K::free_text, "S_5001", QStringLiteral("（单击此处输入）")},
  };
  for (std::size_t i = 0; i < areas.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(areas[i].link.kind, expected[i].kind);
    EXPECT_EQ(areas[i].link.name, QString::fromUtf8(expected[i].name));
    EXPECT_EQ(r->text(areas[i].range), expected[i].shown);
    // Every character of the area carries the link the view reacts to.
    QTextCursor c(r->doc.text.get());
    c.setPosition(areas[i].range.end);
    const auto link = host::parse_link(QUrl(c.charFormat().anchorHref()));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->kind, expected[i].kind);
    EXPECT_EQ(link->name, areas[i].link.name);
  }
  EXPECT_EQ(r->text(r->doc.bookmarks.at("S_3072")), QStringLiteral("成果"));
  EXPECT_FALSE(r->format_at(QStringLiteral("学习经历")).isAnchor());
}

// The macro warning the final copy leaves in the form's bookmark JCH is for
// word processors that cannot run the form's bindings: formdesk shows
// neither its lines nor lines of their own, and everything around them.
TEST(Renderer, TheFormsMacroWarningIsNotShown) {
  auto r = render(
      "<w:p><w:r><w:t>申请书</w:t></w:r></w:p>"
      "<w:p><w:bookmarkStart w:id=\"7\" w:name=\"JCH\"/><w:r><w:t>您现在不能正常操作此文档</w:t></w:r></w:p>"
      "<w:p><w:r><w:t> 1)如果您是Word2000或以上版本用户</w:t></w:r></w:p>"
      "<w:p><w:r><w:t> 3)点击\"启用宏\"按钮</w:t></w:r><w:bookmarkEnd w:id=\"7\"/></w:p>"
      "<w:p><w:r><w:t>一、投送学科</w:t></w:r></w:p>");
  EXPECT_EQ(r->doc.text->toPlainText(), QStringLiteral("申请书\n\n一、投送学科"));
  ASSERT_TRUE(r->doc.bookmarks.count(QStringLiteral("JCH")));
  EXPECT_EQ(r->text(r->doc.bookmarks.at(QStringLiteral("JCH"))), QString());
}

TEST(Renderer, ControlsWrappingCellsAndNestedTables) {
  auto r = render(
      "<w:tbl><w:tblGrid><w:gridCol w:w=\"1\"/><w:gridCol w:w=\"1\"/></w:tblGrid><w:tr>"
      "<w:sdt><w:sdtPr><w:tag w:val=\"lab_cell\"/><w:text/></w:sdtPr><w:sdtContent>"
      "<w:tc><w:p><w:r><w:t>格</w:t></w:r></w:p></w:tc></w:sdtContent></w:sdt>"
      "<w:tc><w:tbl><w:tr><w:tc><w:p><w:bookmarkStart w:id=\"5\" w:name=\"WP_3\"/><w:bookmarkEnd w:id=\"5\"/>" +
      label("lblInner", "内") + "</w:p></w:tc></w:tr></w:tbl><w:p/></w:tc></w:tr></w:tbl>");
  ASSERT_EQ(r->doc.areas.size(), 2u);
  EXPECT_EQ(r->doc.areas[0].link.name, "lab_cell");
  EXPECT_EQ(r->text(r->doc.areas[0].range), QStringLiteral("格"));
  EXPECT_EQ(r->doc.areas[1].link.name, "lblInner");
  EXPECT_EQ(r->text(r->doc.areas[1].range), QStringLiteral("内"));
  const host::TextRange wp = r->doc.bookmarks.at("WP_3");
  EXPECT_EQ(wp.start, wp.end);
  EXPECT_EQ(wp.start, r->doc.areas[1].range.start);
}

TEST(Renderer, LinksRoundTripAnyName) {
  for (auto kind : {host::FormLink::Kind::control, host::FormLink::Kind::checkbox, host::FormLink::Kind::free_text}) {
    const host::FormLink link{kind, QStringLiteral("Label_3002 名/#?%")};
    const auto back = host::parse_link(QUrl(host::to_url(link).toString()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->kind, kind);
    EXPECT_EQ(back->name, link.name);
  }
  EXPECT_FALSE(host::parse_link(QUrl("https://example.org/x")));
}

}  // namespace

namespace {

TEST(Renderer, ParagraphStylesGiveTheirFormattingUnlessTheRunSaysOtherwise) {
  const host::StyleSheet styles = host::StyleSheet::parse(
      "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"21\"/></w:rPr></w:rPrDefault></w:docDefaults>"
      "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Caption\"><w:basedOn w:val=\"Normal\"/>"
      "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>"
      "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:basedOn w:val=\"Caption\"/>"
      "<w:rPr><w:sz w:val=\"36\"/></w:rPr></w:style></w:styles>");
  auto r = std::make_unique<Rendered>();
  ASSERT_TRUE(r->xml.load_string(
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
      "<w:p><w:pPr><w:pStyle w:val=\"Title\"/></w:pPr><w:r><w:t>标题</w:t></w:r></w:p>"
      "<w:p><w:pPr><w:pStyle w:val=\"Caption\"/><w:jc w:val=\"right\"/></w:pPr>"
      "<w:r><w:rPr><w:b w:val=\"0\"/></w:rPr><w:t>说明</w:t></w:r></w:p>"
      "<w:p><w:r><w:t>正文</w:t></w:r></w:p></w:body></w:document>"));
  r->doc = host::render_document(r->xml, styles);
  const QTextCharFormat title = r->format_at(QStringLiteral("标题"));
  EXPECT_EQ(title.fontWeight(), QFont::Bold);  // from the style it is based on
  EXPECT_DOUBLE_EQ(title.fontPointSize(), 18.0);
  EXPECT_EQ(r->doc.text->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QTextCharFormat caption = r->format_at(QStringLiteral("说明"));
  EXPECT_NE(caption.fontWeight(), QFont::Bold);  // the run switched it off
  EXPECT_DOUBLE_EQ(caption.fontPointSize(), 10.5);
  EXPECT_EQ(r->doc.text->firstBlock().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_NE(r->format_at(QStringLiteral("正文")).fontWeight(), QFont::Bold);
}

}  // namespace

namespace {

TEST(Renderer, HostileNestingIsCutOffNotFollowed) {
  // Ten thousand controls inside each other around one run, and as many
  // tables inside tables.
  std::string deep_controls, deep_tables;
  for (int i = 0; i < 10000; ++i) deep_controls += "<w:sdt><w:sdtContent>";
  deep_controls += "<w:r><w:t>x</w:t></w:r>";
  for (int i = 0; i < 10000; ++i) deep_controls += "</w:sdtContent></w:sdt>";
  for (int i = 0; i < 10000; ++i) deep_tables += "<w:tbl><w:tr><w:tc>";
  for (int i = 0; i < 10000; ++i) deep_tables += "</w:tc></w:tr></w:tbl>";
  auto r = render("<w:p><w:r><w:t>前</w:t></w:r>" + deep_controls + "</w:p>" + deep_tables +
                  "<w:p><w:r><w:t>后</w:t></w:r></w:p>");
  EXPECT_TRUE(r->doc.text->toPlainText().startsWith(QStringLiteral("前")));
  EXPECT_TRUE(r->doc.text->toPlainText().endsWith(QStringLiteral("后")));
}

}  // namespace
