// Bookmarks around and across fields, in the XML Word writes for legacy
// form fields: a write keeps every field whole and its characters paired.

#include <pugixml.hpp>

#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

// Word's pieces of a field, spelled as Word writes them.
std::string begin(const std::string& form_data = {}) {
  return "<w:r><w:fldChar w:fldCharType=\"begin\">" + form_data + "</w:fldChar></w:r>";
}
std::string code(const std::string& c) {
  return "<w:r><w:instrText xml:space=\"preserve\">" + c + "</w:instrText></w:r>";
}
const std::string separate = "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
std::string result(const std::string& t) {
  return "<w:r><w:rPr><w:noProof/></w:rPr><w:t xml:space=\"preserve\">" + t + "</w:t></w:r>";
}
std::string text_run(const std::string& t) { return "<w:r><w:t xml:space=\"preserve\">" + t + "</w:t></w:r>"; }
const std::string text_input =
    "<w:ffData><w:name w:val=\"Text1\"/><w:enabled/><w:calcOnExit w:val=\"0\"/><w:textInput/></w:ffData>";
const std::string check_box =
    "<w:ffData><w:name w:val=\"Check1\"/><w:enabled/><w:calcOnExit w:val=\"0\"/><w:checkBox>"
    "<w:sizeAuto/><w:default w:val=\"0\"/></w:checkBox></w:ffData>";
const std::string drop_down =
    "<w:ffData><w:name w:val=\"Dropdown1\"/><w:enabled/><w:calcOnExit w:val=\"0\"/><w:ddList>"
    "<w:listEntry w:val=\"一\"/><w:listEntry w:val=\"二\"/></w:ddList></w:ffData>";
const std::string mark_start = "<w:bookmarkStart w:id=\"7\" w:name=\"Field1\"/>";
const std::string mark_end = "<w:bookmarkEnd w:id=\"7\"/>";
const std::string en_spaces = "\u2002\u2002\u2002\u2002\u2002";  // Word's empty text field

// The paragraph as a line of tokens: text, [b] [s] [e] for the field
// characters, {code}, < and > for the bookmark's marks, \v for a break.
std::string tokens(const pugi::xml_node& p) {
  std::string out;
  for (pugi::xpath_node x : p.select_nodes(".//*")) {
    const pugi::xml_node e = x.node();
    const std::string name = e.name();
    if (name == "w:t") out += e.child_value();
    else if (name == "w:instrText") out += std::string("{") + e.child_value() + "}";
    else if (name == "w:br") out += "\v";
    else if (name == "w:bookmarkStart") out += "<";
    else if (name == "w:bookmarkEnd") out += ">";
    else if (name == "w:fldChar") out += std::string("[") + e.attribute("w:fldCharType").value()[0] + "]";
  }
  return out;
}

TEST(FieldsInABookmark, AWriteKeepsEveryFieldWholeAndATextFormFieldTakesTheText) {
  struct Case {
    const char* what;
    std::string xml;  // between "before " and " after"
    Text written;
    std::string expected;  // tokens of the paragraph afterwards
    Text read;             // the bookmark's text afterwards
  };
  const Case cases[] = {
      {"text form field, Word's bookmark after begin",
       begin(text_input) + mark_start + code(" FORMTEXT ") + separate + result(en_spaces) + end + mark_end,
       u"新文字", "before [b]<{ FORMTEXT }[s]新文字[e]> after", u"新文字"},
      {"text form field, bookmark before begin",
       mark_start + begin(text_input) + code(" FORMTEXT ") + separate + result("old") + end + mark_end,
       u"新", "before <[b]{ FORMTEXT }[s]新[e]> after", u"新"},
      {"text form field without a result",
       begin(text_input) + mark_start + code(" FORMTEXT ") + end + mark_end,
       u"新", "before [b]<{ FORMTEXT }[s]新[e]> after", u"新"},
      {"text form field, paragraph marks become breaks",
       begin(text_input) + mark_start + code(" FORMTEXT ") + separate + result(en_spaces) + end + mark_end,
       u"一\r二", "before [b]<{ FORMTEXT }[s]一\v二[e]> after", u"一\v二"},
      {"text form field emptied",
       begin(text_input) + mark_start + code(" FORMTEXT ") + separate + result("old") + end + mark_end,
       u"", "before [b]<{ FORMTEXT }[s][e]> after", u""},
      {"check box form field without a separate",
       begin(check_box) + mark_start + code(" FORMCHECKBOX ") + end + mark_end,
       u"新", "before [b]<{ FORMCHECKBOX }[e]新> after", u"新"},
      {"check box form field with a separate",
       begin(check_box) + mark_start + code(" FORMCHECKBOX ") + separate + end + mark_end,
       u"新", "before [b]<{ FORMCHECKBOX }[s][e]新> after", u"新"},
      {"drop-down form field wholly inside",
       mark_start + begin(drop_down) + code(" FORMDROPDOWN ") + separate + end + text_run("x") + mark_end,
       u"新", "before <[b]{ FORMDROPDOWN }[s][e]新> after", u"新"},
      {"other field wholly inside goes with the text",
       mark_start + text_run("p. ") + begin() + code(" PAGE ") + separate + result("3") + end + mark_end,
       u"新", "before <新> after", u"新"},
      {"range ends inside a field's result",
       mark_start + text_run("a") + begin() + code(" REF x ") + separate + result("res") + mark_end + end,
       u"新", "before <新[b]{ REF x }[s]res>[e] after", u"新res"},
      {"range starts inside a field's code",
       begin() + code(" REF x ") + mark_start + separate + result("res") + end + text_run(" tail") + mark_end,
       u"新", "before [b]{ REF x }<[s]res[e]新> after", u"res新"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    DocxBuilder b;
    b.paragraph({run("before "), raw(c.xml), run(" after")});
    auto doc = open_fixture(dir, b);
    doc->set_bookmark_text(u"Field1", c.written);
    EXPECT_EQ(doc->bookmark_text(u"Field1"), c.read);
    auto again = reopen(doc);
    EXPECT_EQ(again->bookmark_text(u"Field1"), c.read);
    const pugi::xml_node body = again->main_xml().document_element().child("w:body");
    EXPECT_EQ(tokens(body.child("w:p")), c.expected);
    EXPECT_EQ(doctest::field_characters_problem(body), "");
  }
}

TEST(FieldsInABookmark, ARangeInsideOneFieldCannotBeWrittenAndStaysAsItWas) {
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("before "),
               raw(begin() + mark_start + code(" REF x ") + separate + result("res") + mark_end + end),
               run(" after")});
  auto doc = open_fixture(dir, b);
  const std::string before = doctest::main_xml_text(*doc);
  const auto e = doctest::error_of([&] { doc->set_bookmark_text(u"Field1", u"新"); });
  EXPECT_EQ(e.number(), automation::error::bad_argument);
  EXPECT_NE(e.description().find(u"Field1"), Text::npos);
  EXPECT_EQ(doctest::main_xml_text(*doc), before);
}

}  // namespace
