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
