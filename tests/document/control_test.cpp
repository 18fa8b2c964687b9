#include "platform/document/control_object.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using document::ControlKind;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

DocxBuilder form() {
  DocxBuilder b;
  b.paragraph({run("期间："), label("lblXL_3019", "[录入修改]", "<w:color w:val=\"0000FF\"/>")})
      .paragraph({label_named("", "lab_3004_1", "alias only")})
      .paragraph({label_named("Label_3002", "other", "by tag"), label_named("", "Label_3002", "alias")})
      .paragraph({label_named("label_3002", "", "lower case")})
      .paragraph({label_named("lblPlaceholder", "lblPlaceholder", "单击此处输入文字。", true)})
      .paragraph({checkbox("CheckBox141", true), checkbox("CheckBox142", false)})
      .block_label("SBXM_ZN", "项目")
      .table({{cell({label("lblJL_32", "in a cell")})}});
  return b;
}

TEST(Controls, FoundByTagThenByAliasExactlyAsSpelled) {
  ScratchDir dir;
  auto doc = open_fixture(dir, form());
  EXPECT_EQ(doc->control_caption(u"lblXL_3019"), u"[录入修改]");
  EXPECT_EQ(doc->control_caption(u"lab_3004_1"), u"alias only");
  EXPECT_EQ(doc->control_caption(u"Label_3002"), u"by tag");
  EXPECT_EQ(doc->control_caption(u"label_3002"), u"lower case");
  EXPECT_EQ(doc->control_caption(u"SBXM_ZN"), u"项目");
  EXPECT_EQ(doc->control_caption(u"lblJL_32"), u"in a cell");
  EXPECT_FALSE(doc->has_control(u"LBLXL_3019"));
  EXPECT_EQ(doc->control_kind(u"CheckBox141"), ControlKind::checkbox);
  EXPECT_EQ(doc->control_kind(u"lblXL_3019"), ControlKind::label);
}

TEST(Controls, CaptionWritesKeepTheFormattingAndEndThePlaceholder) {
  ScratchDir dir;
  auto doc = open_fixture(dir, form());
  doc->set_control_caption(u"lblXL_3019", u"2001-09 至 2004-07");
  doc->set_control_caption(u"lblPlaceholder", u"filled");
  doc->set_control_caption(u"SBXM_ZN", u"第一行\r第二行");
  doc->set_control_caption(u"lab_3004_1", u"");
  doc->set_control_caption(u"lblJL_32", u"cell\rline");
  auto again = reopen(doc);
  EXPECT_EQ(again->control_caption(u"lblXL_3019"), u"2001-09 至 2004-07");
  EXPECT_EQ(again->control_caption(u"lblPlaceholder"), u"filled");
  EXPECT_EQ(again->control_caption(u"SBXM_ZN"), u"第一行\r第二行");
  EXPECT_EQ(again->control_caption(u"lab_3004_1"), u"");
  // Inside a paragraph a paragraph mark can only be a line break.
  EXPECT_EQ(again->control_caption(u"lblJL_32"), u"cell\vline");
  const std::string xml = doctest::main_xml_text(*again);
  EXPECT_NE(xml.find("<w:rPr><w:color w:val=\"0000FF\"/></w:rPr><w:t xml:space=\"preserve\">2001-09"),
            std::string::npos);
  EXPECT_EQ(xml.find("showingPlcHdr"), std::string::npos);
}

TEST(Controls, CheckBoxValueChangesTheStateAndTheShownGlyph) {
  ScratchDir dir;
  auto doc = open_fixture(dir, form());
  EXPECT_TRUE(doc->checkbox_value(u"CheckBox141"));
  EXPECT_FALSE(doc->checkbox_value(u"CheckBox142"));
  doc->set_checkbox_value(u"CheckBox141", false);
  doc->set_checkbox_value(u"CheckBox142", true);
  auto again = reopen(doc);
  EXPECT_FALSE(again->checkbox_value(u"CheckBox141"));
  EXPECT_TRUE(again->checkbox_value(u"CheckBox142"));
  EXPECT_EQ(again->control_caption(u"CheckBox141"), u"\u2610");
  EXPECT_EQ(again->control_caption(u"CheckBox142"), u"\u2612");
}

TEST(Controls, WrongKindOrMissingControlIsAnError) {
  ScratchDir dir;
  auto doc = open_fixture(dir, form());
  EXPECT_EQ(error_of([&] { doc->control_caption(u"nope"); }).number(),
            automation::error::collection_member_missing);
  EXPECT_NE(error_of([&] { doc->set_control_caption(u"nope", u"x"); }).description().find(u"nope"),
            Text::npos);
  EXPECT_EQ(error_of([&] { doc->checkbox_value(u"lblXL_3019"); }).number(),
            automation::error::member_not_found);
  EXPECT_EQ(error_of([&] { doc->set_control_caption(u"CheckBox141", u"x"); }).number(),
            automation::error::member_not_found);
  EXPECT_TRUE(doc->saved());
}

TEST(ControlObject, DefaultMemberIsTheCaptionOrTheValueAndClosingEndsIt) {
  ScratchDir dir;
  auto doc = open_fixture(dir, form());
  auto label = document::control_object(doc, u"lblXL_3019");
  auto box = document::control_object(doc, u"CheckBox142");
  EXPECT_EQ(label->default_text(), u"[录入修改]");
  label->set_default_text(u"2003-09");
  EXPECT_EQ(doc->control_caption(u"lblXL_3019"), u"2003-09");
  EXPECT_EQ(label->get(u"Name").to_text(), u"lblXL_3019");
  EXPECT_EQ(label->get(u"caption").to_text(), u"2003-09");
  EXPECT_FALSE(box->get(u"Value").to_bool());
  box->put(u"Value", automation::Variant(true));
  EXPECT_TRUE(doc->checkbox_value(u"CheckBox142"));
  EXPECT_EQ(error_of([&] { document::control_object(doc, u"missing"); }).number(),
            automation::error::collection_member_missing);

  doc->close();
  const auto e = error_of([&] { label->default_text(); });
  EXPECT_EQ(e.number(), document::error_object_deleted);
  EXPECT_NE(e.description().find(u"lblXL_3019"), Text::npos);
}

}  // namespace

namespace {

// A plain-text control showing its placeholder, as Word writes one.
std::string placeholder_control(const std::string& own_rpr, const std::string& run_rpr) {
  return "<w:sdt><w:sdtPr>" + own_rpr +
         "<w:alias w:val=\"lblPh\"/><w:tag w:val=\"lblPh\"/><w:id w:val=\"-1519464561\"/>"
         "<w:placeholder><w:docPart w:val=\"DefaultPlaceholder_-1854013440\"/></w:placeholder>"
         "<w:showingPlcHdr/><w:text/></w:sdtPr><w:sdtContent><w:r><w:rPr>" + run_rpr +
         "</w:rPr><w:t>单击或点击此处输入文字。</w:t></w:r></w:sdtContent></w:sdt>";
}

TEST(Controls, TextWrittenOverAPlaceholderLosesThePlaceholdersLook) {
  struct Case {
    const char* what;
    std::string control;
    std::string style_id;  // of the style named "Placeholder Text"
    const char* new_rpr;   // of the written run
  };
  const Case cases[] = {
      {"the control's own formatting", placeholder_control("<w:rPr><w:color w:val=\"1F4E9A\"/></w:rPr>",
                                                           "<w:rStyle w:val=\"a3\"/>"),
       "a3", "<w:rPr><w:color w:val=\"1F4E9A\"/></w:rPr>"},
      {"Chinese Word's style id", placeholder_control("", "<w:rStyle w:val=\"a3\"/><w:b/>"), "a3",
       "<w:rPr><w:b/></w:rPr>"},
      {"English Word's style id", placeholder_control("", "<w:rStyle w:val=\"PlaceholderText\"/>"),
       "PlaceholderText", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    DocxBuilder b;
    b.style("<w:style w:type=\"character\" w:styleId=\"" + c.style_id +
            "\"><w:name w:val=\"Placeholder Text\"/><w:basedOn w:val=\"DefaultParagraphFont\"/>"
            "<w:uiPriority w:val=\"99\"/><w:semiHidden/><w:rPr><w:color w:val=\"808080\"/></w:rPr></w:style>")
        .paragraph({run("项目："), raw(c.control)});
    auto doc = open_fixture(dir, b);
    doc->set_control_caption(u"lblPh", u"新项目");
    auto again = reopen(doc);
    EXPECT_EQ(again->control_caption(u"lblPh"), u"新项目");
    const std::string xml = doctest::main_xml_text(*again);
    EXPECT_NE(xml.find(std::string("<w:r>") + c.new_rpr + "<w:t xml:space=\"preserve\">新项目"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("showingPlcHdr"), std::string::npos);
  }
}

// A plain-text control bound to a node of the custom XML item.
std::string bound_control(const std::string& name, const std::string& xpath, const std::string& prefixes,
                          const std::string& content = "<w:r><w:t>旧</w:t></w:r>") {
  return bound_label(name, "{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}", xpath, prefixes, content).xml;
}

TEST(Controls, ADataBoundControlAlsoWritesItsStoreItem) {
  const std::string item =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
      "<form xmlns=\"urn:zelkar:form\" xmlns:z=\"urn:zelkar:form\" z:code=\"9\" plain=\"p\">"
      "<name>旧</name><unit>旧</unit><unit>旧</unit><free xmlns=\"\"><b>旧</b><b>旧</b></free></form>";
  const std::string ns0 = "xmlns:ns0='urn:zelkar:form'";
  struct Case {
    const char* what;
    std::string xpath, prefixes;
    const char* item_xpath;  // pugixml's view of the node in the saved item
    Text written;
    const char* stored;      // what the item holds afterwards
  };
  const Case cases[] = {
      {"element in a default namespace", "/ns0:form[1]/ns0:name[1]", ns0, "/form/name", u"张三", "张三"},
      {"second of its name", "/ns0:form[1]/ns0:unit[2]", ns0, "/form/unit[2]", u"单位", "单位"},
      {"element in no namespace", "/ns0:form[1]/free[1]/b[2]", ns0, "/form/free/b[2]", u"乙", "乙"},
      {"attribute with a prefix", "/ns0:form[1]/@ns0:code", ns0, "/form/@z:code", u"12", "12"},
      {"attribute without one", "/ns0:form[1]/@plain", ns0, "/form/@plain", u"q", "q"},
      {"line breaks", "/ns0:form[1]/ns0:name[1]", ns0, "/form/name", u"一\r二", "一\n二"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    DocxBuilder b;
    b.custom_xml_item("{5d2a3b4c-1e6f-4a7b-9c8d-0e1f2a3b4c5d}", item)
        .paragraph({run("姓名："), raw(bound_control("lblBound", c.xpath, c.prefixes))});
    auto doc = open_fixture(dir, b);
    doc->set_control_caption(u"lblBound", c.written);
    doc->save();
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_string(read_zip_entry(doc->full_name(), "customXml/item1.xml").c_str()));
    EXPECT_STREQ(saved.select_node(c.item_xpath).node() ? saved.select_node(c.item_xpath).node().child_value()
                                                         : saved.select_node(c.item_xpath).attribute().value(),
                 c.stored);
    // Nothing else in the item changed.
    EXPECT_EQ(saved.select_nodes("//*").size(), 7u);
  }
}

// Word keeps a bound control's text and its node in step whatever writes
// the text: a bookmark inside the control too.
TEST(Controls, ABookmarkWriteInsideADataBoundControlWritesItsStoreItem) {
  ScratchDir dir;
  DocxBuilder b;
  const std::string item =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form xmlns=\"urn:zelkar:form\"><name>姓名 旧</name><unit>旧</unit></form>";
  const std::string ns0 = "xmlns:ns0='urn:zelkar:form'";
  b.custom_xml_item("{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}", item)
      .paragraph({raw(bound_control("lblName", "/ns0:form[1]/ns0:name[1]", ns0,
                                    "<w:r><w:t xml:space=\"preserve\">姓名 </w:t></w:r>" + bookmark("S_1", "旧").xml))})
      .paragraph({bookmark("S_2", "外")});
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_2", u"不在控件中");
  doc->save();
  EXPECT_EQ(read_zip_entry(doc->full_name(), "customXml/item1.xml"), item);
  doc->set_bookmark_text(u"S_1", u"张三\v李四");
  doc->save();
  pugi::xml_document saved;
  ASSERT_TRUE(saved.load_string(read_zip_entry(doc->full_name(), "customXml/item1.xml").c_str()));
  // The whole text the control shows, with its line break.
  EXPECT_STREQ(saved.select_node("/form/name").node().child_value(), "姓名 张三\n李四");
  EXPECT_STREQ(saved.select_node("/form/unit").node().child_value(), "旧");
  EXPECT_EQ(reopen(doc)->control_caption(u"lblName"), u"姓名 张三\v李四");
}

TEST(Controls, ABindingToANodeThatIsNotThereLeavesTheItemAndWritesTheText) {
  ScratchDir dir;
  DocxBuilder b;
  const std::string item = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form xmlns=\"urn:zelkar:form\"><name>旧</name></form>";
  b.custom_xml_item("{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}", item)
      .paragraph({raw(bound_control("lblA", "/ns0:form[1]/ns0:missing[1]", "xmlns:ns0='urn:zelkar:form'"))})
      .paragraph({raw(bound_control("lblB", "/ns0:form[1]/ns0:name[last()]", "xmlns:ns0='urn:zelkar:form'"))});
  auto doc = open_fixture(dir, b);
  doc->set_control_caption(u"lblA", u"甲");
  doc->set_control_caption(u"lblB", u"乙");
  auto again = reopen(doc);
  EXPECT_EQ(again->control_caption(u"lblA"), u"甲");
  EXPECT_EQ(again->control_caption(u"lblB"), u"乙");
  EXPECT_EQ(read_zip_entry(again->full_name(), "customXml/item1.xml"), item);
}

}  // namespace

namespace {

// A w14 check box as LibreOffice 7.4 writes it inside its wrapper: no name,
// an empty run before the glyph.
std::string libreoffice_box(bool checked) {
  return std::string("<w:sdt><w:sdtPr><w14:checkbox><w14:checked w14:val=\"") + (checked ? "1" : "0") +
         "\"/><w14:checkedState w14:val=\"2612\"/><w14:uncheckedState w14:val=\"2610\"/></w14:checkbox>"
         "</w:sdtPr><w:sdtContent><w:r><w:rPr><w:rFonts w:cs=\"Times New Roman\"/></w:rPr></w:r>"
         "<w:r><w:rPr><w:rFonts w:ascii=\"MS Gothic\" w:hAnsi=\"MS Gothic\" w:eastAsia=\"MS Gothic\"/></w:rPr><w:t>" +
         (checked ? "\u2612" : "\u2610") + "</w:t></w:r></w:sdtContent></w:sdt>";
}

// LibreOffice's untyped wrapper named after one box, around a cell's paragraph.
std::string libreoffice_wrapper(const std::string& name, const std::string& paragraph_content) {
  return "<w:sdt><w:sdtPr><w:id w:val=\"1169978231\"/><w:alias w:val=\"" + name +
         "\"/></w:sdtPr><w:sdtContent><w:p>" + paragraph_content + "</w:p></w:sdtContent></w:sdt>";
}

std::string tc(const std::string& content) { return "<w:tc><w:tcPr><w:tcW w:w=\"2353\" w:type=\"dxa\"/></w:tcPr>" + content + "</w:tc>"; }

TEST(LibreOfficeSavedBoxes, ANameOwnsTheOneBoxItsWrapperHoldsAndTheGlyphReplacesOnlyThatBox) {
  ScratchDir dir;
  DocxBuilder b;
  b.body_xml("<w:tbl><w:tblGrid><w:gridCol w:w=\"2353\"/><w:gridCol w:w=\"2353\"/></w:tblGrid><w:tr>" +
             tc(libreoffice_wrapper("CheckBox141", libreoffice_box(false) + "<w:r><w:t>是</w:t></w:r>" +
                                                        bookmark("S_3122_1", "").xml)) +
             tc(libreoffice_wrapper("CheckBox1131", libreoffice_box(true) + "<w:r><w:t>否</w:t></w:r>")) +
             "</w:tr></w:tbl><w:p/>");
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->control_kind(u"CheckBox141"), ControlKind::checkbox);
  EXPECT_FALSE(doc->checkbox_value(u"CheckBox141"));
  EXPECT_TRUE(doc->checkbox_value(u"CheckBox1131"));
  doc->set_checkbox_value(u"CheckBox141", true);
  doc->set_checkbox_value(u"CheckBox1131", false);
  auto again = reopen(doc);
  EXPECT_TRUE(again->checkbox_value(u"CheckBox141"));
  EXPECT_FALSE(again->checkbox_value(u"CheckBox1131"));
  // One glyph each, never "☒☐".
  EXPECT_EQ(again->cell_text(1, 1, 1), u"\u2612是\r\a");
  EXPECT_EQ(again->cell_text(1, 1, 2), u"\u2610否\r\a");
  EXPECT_TRUE(again->has_bookmark(u"S_3122_1"));
}

TEST(LibreOfficeSavedBoxes, ANameStandingForAWrapperOfSeveralBoxesIsAnError) {
  ScratchDir dir;
  DocxBuilder b;
  // Two boxes in one paragraph: LibreOffice names the wrapper after the last.
  b.body_xml(libreoffice_wrapper("CheckBox1131", libreoffice_box(false) + "<w:r><w:t>是</w:t></w:r>" +
                                                     libreoffice_box(false) + "<w:r><w:t>否</w:t></w:r>"));
  auto doc = open_fixture(dir, b);
  const std::string before = doctest::main_xml_text(*doc);
  EXPECT_EQ(doc->control_kind(u"CheckBox1131"), ControlKind::other);
  for (auto call : {std::function<void()>([&] { doc->checkbox_value(u"CheckBox1131"); }),
                    std::function<void()>([&] { doc->set_checkbox_value(u"CheckBox1131", true); }),
                    std::function<void()>([&] { doc->set_control_caption(u"CheckBox1131", u"x"); })}) {
    const auto e = error_of(call);
    EXPECT_EQ(e.number(), automation::error::member_not_found);
    EXPECT_NE(e.description().find(u"CheckBox1131"), Text::npos);
  }
  EXPECT_NE(error_of([&] { doc->checkbox_value(u"CheckBox1131"); }).description().find(u"2 个复选框"), Text::npos);
  EXPECT_EQ(doctest::main_xml_text(*doc), before);
  EXPECT_TRUE(doc->saved());
}

// The pieces LibreOffice 7.4 writes for a label: one control of the same
// alias per piece, the first with the whole text, the others repeating it.
std::string libreoffice_piece(const std::string& name, const std::string& content) {
  return "<w:sdt><w:sdtPr><w:id w:val=\"561961623\"/><w:alias w:val=\"" + name +
         "\"/><w:text/></w:sdtPr><w:sdtContent><w:r><w:rPr><w:rFonts w:eastAsia=\"SimSun\"/></w:rPr>" + content +
         "</w:r></w:sdtContent></w:sdt>";
}

TEST(LibreOfficeSavedLabels, ASplitLabelReadsAsItsFirstPieceAndIsWrittenAsOneControl) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({raw(libreoffice_piece("lblXL_3019", "<w:t>[录入修改]</w:t>") +
                   libreoffice_piece("lblXL_3019", "<w:t>录入修改</w:t><w:t>[录入修改]</w:t>") +
                   libreoffice_piece("lblXL_3019", "<w:t>]</w:t><w:t>[录入修改]</w:t>")),
               bookmark("S_3019", "")})
      .paragraph({raw(libreoffice_piece("lblName", "<w:t>林书远</w:t>") +
                      libreoffice_piece("lblName", "<w:t>林书远</w:t><w:t>林书远</w:t>") +
                      libreoffice_piece("lblName", "<w:t>林书远</w:t>"))})
      // Adjacent controls that a tag names are never pieces of one another.
      .paragraph({label("lblA", "一"), label("lblA", "二")});
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->control_caption(u"lblXL_3019"), u"[录入修改]");
  EXPECT_EQ(doc->control_caption(u"lblName"), u"林书远");
  EXPECT_EQ(doc->control_caption(u"lblA"), u"一");
  doc->set_control_caption(u"lblXL_3019", u"2001-09 至 2004-07");
  auto again = reopen(doc);
  EXPECT_EQ(again->control_caption(u"lblXL_3019"), u"2001-09 至 2004-07");
  const std::string xml = doctest::main_xml_text(*again);
  std::size_t pieces = 0;
  for (std::size_t at = 0; (at = xml.find("w:val=\"lblXL_3019\"", at)) != std::string::npos; ++at) ++pieces;
  EXPECT_EQ(pieces, 1u);
  EXPECT_TRUE(again->has_bookmark(u"S_3019"));
  EXPECT_EQ(again->control_names(), (std::vector<Text>{u"lblXL_3019", u"lblName", u"lblA"}));
}

}  // namespace
