#include <zip.h>

#include "platform/ooxml/password_hash.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::error_of;
using doctest::open_fixture;
using doctest::reopen;
using text::Text;

namespace {

DocxBuilder small_form() {
  DocxBuilder b;
  b.paragraph({run("姓名："), bookmark("S_1001", "old")})
      .paragraph({label("lblName", "[录入修改]")})
      .paragraph({checkbox("ckbLDZ", false)})
      .body_xml("<w:p><w:sdt><w:sdtPr><w:tag w:val=\"free\"/><w:text/></w:sdtPr><w:sdtContent><w:r><w:t>in </w:t></w:r>"
                "<w:bookmarkStart w:id=\"900\" w:name=\"S_in_control\"/><w:r><w:t>control</w:t></w:r>"
                "<w:bookmarkEnd w:id=\"900\"/></w:sdtContent></w:sdt></w:p>")
      .table({{cell("c")}});
  return b;
}

TEST(Protection, ProtectAndUnprotectRoundTripThroughTheFile) {
  for (int type : {document::allow_only_comments, document::allow_only_form_fields}) {
    ScratchDir dir;
    auto doc = open_fixture(dir, small_form());
    EXPECT_EQ(doc->protection_type(), document::no_protection);
    doc->protect(type, true, u"abcdef");
    auto again = reopen(doc);
    EXPECT_EQ(again->protection_type(), type);
    EXPECT_EQ(error_of([&] { again->unprotect(u"abcdeF"); }).number(),
              automation::error::wrong_password);
    EXPECT_EQ(error_of([&] { again->unprotect(u""); }).description(), u"密码不正确。");
    EXPECT_EQ(again->protection_type(), type);
    again->unprotect(u"abcdef");
    EXPECT_EQ(reopen(again)->protection_type(), document::no_protection);
  }
}

TEST(Protection, WordsChoicesForProtectedAndUnprotectedDocuments) {
  ScratchDir dir;
  DocxBuilder b = small_form();
  b.protection(1, u"abcdef");
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->protection_type(), document::allow_only_comments);
  // Protecting again is refused, as Word refuses it; the protection stays.
  EXPECT_EQ(error_of([&] { doc->protect(2, true, u"abcdef"); }).number(),
            automation::error::protected_document);
  EXPECT_EQ(doc->protection_type(), document::allow_only_comments);
  doc->unprotect(u"abcdef");
  doc->unprotect(u"anything");  // unprotected: nothing to do
  EXPECT_EQ(doc->protection_type(), document::no_protection);
  EXPECT_EQ(error_of([&] { doc->protect(7, true, u"x"); }).number(), automation::error::bad_argument);
}

TEST(Protection, EditsAreRefusedWhileProtectedExceptInsideControls) {
  ScratchDir dir;
  DocxBuilder b = small_form();
  b.protection(2, u"abcdef");
  auto doc = open_fixture(dir, b);
  const auto e = error_of([&] { doc->set_bookmark_text(u"S_1001", u"new"); });
  EXPECT_EQ(e.number(), automation::error::protected_document);
  EXPECT_EQ(e.description(), u"由于文档受保护，不允许进行此修改。");
  EXPECT_EQ(error_of([&] { doc->set_cell_text(1, 1, 1, u"x"); }).number(),
            automation::error::protected_document);
  EXPECT_EQ(doc->bookmark_text(u"S_1001"), u"old");
  EXPECT_TRUE(doc->saved());
  // Form filling: the controls and what lies inside them stay writable.
  doc->set_bookmark_text(u"S_in_control", u"filled");
  doc->set_control_caption(u"lblName", u"张三");
  doc->set_checkbox_value(u"ckbLDZ", true);
  auto again = reopen(doc);
  EXPECT_EQ(again->bookmark_text(u"S_in_control"), u"filled");
  EXPECT_EQ(again->control_caption(u"lblName"), u"张三");
  EXPECT_EQ(again->protection_type(), document::allow_only_form_fields);
}

TEST(Protection, ADocumentProtectedWithTheNewerHashFormUnprotects) {
  // Written by tools that hash the password itself (w:algorithmName form).
  const std::string salt = "0123456789abcdef";
  const std::string hash = ooxml::base64_encode(ooxml::spun_hash("SHA512", salt, u"Zelkar", 1000));
  ScratchDir dir;
  DocxBuilder b = small_form();
  b.protection_xml("<w:documentProtection w:edit=\"forms\" w:enforcement=\"true\" "
                   "w:algorithmName=\"SHA-512\" w:hashValue=\"" + hash + "\" w:saltValue=\"" +
                   ooxml::base64_encode(salt) + "\" w:spinCount=\"1000\"/>");
  auto doc = open_fixture(dir, b);
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(error_of([&] { doc->unprotect(u"zelkar"); }).number(), automation::error::wrong_password);
  doc->unprotect(u"Zelkar");
  EXPECT_EQ(doc->protection_type(), document::no_protection);
}

TEST(Protection, ReadAsWordReadsIt) {
  struct Case {
    std::string element;
    int type;
  };
  const Case cases[] = {
      {"<w:documentProtection w:edit=\"readOnly\" w:enforcement=\"1\"/>", 3},
      {"<w:documentProtection w:edit=\"trackedChanges\" w:enforcement=\"on\"/>", 0},
      {"<w:documentProtection w:edit=\"forms\" w:enforcement=\"0\"/>", -1},
      {"<w:documentProtection w:edit=\"forms\"/>", -1},
      {"<w:documentProtection w:edit=\"none\" w:enforcement=\"1\"/>", -1},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    DocxBuilder b = small_form();
    b.protection_xml(c.element);
    EXPECT_EQ(open_fixture(dir, b)->protection_type(), c.type) << c.element;
  }
}

}  // namespace

namespace {

TEST(Protection, ADocumentWithoutSettingsGetsThemWhenProtected) {
  ScratchDir dir;
  DocxBuilder b = small_form();
  b.write(dir / "f.docx");
  // Drop the settings part, and in a second file its relationship too.
  auto strip = [&](const char* name, bool keep_relationship) {
    std::filesystem::copy_file(dir / "f.docx", dir / name);
    int err = 0;
    zip_t* z = zip_open((dir / name).c_str(), 0, &err);
    zip_delete(z, static_cast<zip_uint64_t>(zip_name_locate(z, "word/settings.xml", 0)));
    if (!keep_relationship) {
      static const char rels[] =
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
          "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>";
      zip_file_replace(z, static_cast<zip_uint64_t>(zip_name_locate(z, "word/_rels/document.xml.rels", 0)),
                       zip_source_buffer(z, rels, sizeof rels - 1, 0), 0);
    }
    zip_close(z);
  };
  strip("dangling.docx", true);
  strip("none.docx", false);
  for (const char* name : {"dangling.docx", "none.docx"}) {
    auto doc = document::Document::open(dir / name);
    EXPECT_EQ(doc->protection_type(), document::no_protection);
    doc->unprotect(u"x");
    doc->protect(document::allow_only_form_fields, true, u"abcdef");
    auto again = reopen(doc);
    EXPECT_EQ(again->protection_type(), document::allow_only_form_fields) << name;
    again->unprotect(u"abcdef");
    const std::string rels = read_zip_entry(dir / name, "word/_rels/document.xml.rels");
    std::size_t count = 0;
    for (std::size_t at = 0; (at = rels.find("relationships/settings\"", at)) != std::string::npos; ++at) ++count;
    EXPECT_EQ(count, 1u) << name << ": " << rels;
  }
}

}  // namespace

namespace {

// The namespace URI a qualified name stands for, by the root's declarations
// (an attribute without a prefix is in no namespace).
std::string namespace_of(const pugi::xml_node& root, const std::string& qname, bool attribute) {
  const auto colon = qname.find(':');
  if (colon == std::string::npos)
    return attribute ? "" : root.attribute("xmlns").value();
  return root.attribute(("xmlns:" + qname.substr(0, colon)).c_str()).value();
}

TEST(Protection, IsWrittenInTheWordprocessingNamespaceWhateverPrefixTheSettingsUse) {
  const std::string main = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  const std::string cases[] = {
      head + "<settings xmlns=\"" + main + "\"><zoom percent=\"100\"/><defaultTabStop val=\"420\"/></settings>",
      head + "<settings xmlns=\"" + main + "\" xmlns:w=\"" + main + "\"><w:zoom w:percent=\"100\"/></settings>",
      head + "<ns0:settings xmlns:ns0=\"" + main + "\"><ns0:zoom ns0:percent=\"100\"/></ns0:settings>",
      head + "<settings xmlns=\"" + main + "\" xmlns:w=\"urn:something-else\"><zoom w:percent=\"100\"/></settings>",
  };
  for (const std::string& settings : cases) {
    SCOPED_TRACE(settings);
    ScratchDir dir;
    DocxBuilder b = small_form();
    b.settings_part(settings);
    auto doc = open_fixture(dir, b);
    doc->protect(document::allow_only_form_fields, true, u"abcdef");
    doc->save();

    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_string(read_zip_entry(doc->full_name(), "word/settings.xml").c_str()));
    const pugi::xml_node root = saved.document_element();
    pugi::xml_node protection;
    for (pugi::xml_node c : root.children())
      if (std::string(c.name()).ends_with("documentProtection")) protection = c;
    ASSERT_TRUE(protection);
    EXPECT_EQ(namespace_of(root, protection.name(), false), main);
    int attributes = 0;
    for (pugi::xml_attribute a : protection.attributes()) {
      if (std::string(a.name()).starts_with("xmlns")) continue;
      EXPECT_EQ(namespace_of(root, a.name(), true), main) << a.name();
      ++attributes;
    }
    EXPECT_GE(attributes, 9);
    // It comes after the zoom, as the schema orders them.
    EXPECT_TRUE(std::string(protection.previous_sibling().name()).ends_with("zoom"));

    auto again = document::Document::open(doc->full_name());
    EXPECT_EQ(again->protection_type(), document::allow_only_form_fields);
    EXPECT_EQ(error_of([&] { again->unprotect(u"wrong"); }).number(), automation::error::wrong_password);
    again->unprotect(u"abcdef");
    EXPECT_EQ(again->protection_type(), document::no_protection);
  }
}

}  // namespace

namespace {

TEST(Protection, TheRememberedHashServesOnlyThePasswordItWasMadeFor) {
  ScratchDir dir;
  auto doc = open_fixture(dir, small_form());
  doc->protect(document::allow_only_form_fields, true, u"abcdef");
  doc->unprotect(u"abcdef");
  // Another password gets a hash of its own, not the one just made.
  doc->protect(document::allow_only_form_fields, true, u"ghijkl");
  auto again = reopen(doc);
  EXPECT_EQ(error_of([&] { again->unprotect(u"abcdef"); }).number(), automation::error::wrong_password);
  again->unprotect(u"ghijkl");
  // A password just checked right does not make the next, wrong one pass.
  again->protect(document::allow_only_form_fields, true, u"ghijkl");
  EXPECT_EQ(error_of([&] { again->unprotect(u"ghijkm"); }).number(), automation::error::wrong_password);
  EXPECT_EQ(again->protection_type(), document::allow_only_form_fields);
  again->unprotect(u"ghijkl");
  EXPECT_EQ(again->protection_type(), document::no_protection);
}

}  // namespace
