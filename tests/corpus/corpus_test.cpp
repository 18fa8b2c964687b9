// The corpus: every .docx the project's tests generate, both
// templates, and both as LibreOffice saves them. Each is written into the
// way the system writes (every bookmark gets back what it held, then new
// text; every label its caption; every check box turns) and saved; then
// every XML part of the package must be well-formed XML with its namespaces
// declared (libxml2 decides, not the parser the model uses), and the field
// characters must pair up after every write and in every saved part.

#include <libxml/parser.h>

#include <iostream>

#include "platform/document/document.h"
#include "tests/document/doc_test_support.h"
#include "tests/fixtures/libreoffice.h"

namespace {

namespace fs = std::filesystem;
using text::Text;

// The protection passwords of the sample deployment settings, so the
// templates can be written everywhere, not only in their controls.
const Text known_passwords[] = {u"smpkel", u"smptav"};

// Empty when the bytes are well-formed, namespace-well-formed XML.
std::string xml_problem(const std::string& bytes) {
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  if (!ctxt) return "no parser";
  xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  std::string problem;
  if (!doc || !ctxt->wellFormed) problem = "not well-formed";
  else if (!ctxt->nsWellFormed) problem = "an undeclared or misused namespace";
  if (!problem.empty()) {
    if (const xmlError* e = xmlCtxtGetLastError(ctxt); e && e->message)
      problem += " (line " + std::to_string(e->line) + ": " + e->message + ")";
  }
  if (doc) xmlFreeDoc(doc);
  xmlFreeParserCtxt(ctxt);
  return problem;
}

bool is_xml_entry(const std::string& name) {
  return name.ends_with(".xml") || name.ends_with(".rels");
}

std::string fields_problem(const document::Document& doc) {
  return doctest::field_characters_problem(doc.main_xml());
}

// Writes everything the document lets the system write, then saves it.
// Returns what went wrong with the fields along the way.
std::vector<std::string> write_everything(document::Document& doc) {
  std::vector<std::string> problems;
  for (const Text& password : known_passwords) {
    if (doc.protection_type() == document::no_protection) break;
    try {
      doc.unprotect(password);
    } catch (const automation::AutomationError&) {
    }
  }
  const bool had_fields = doctest::main_xml_text(doc).find("fldChar") != std::string::npos;
  auto after_write = [&](const Text& what) {
    if (!had_fields) return;
    if (const std::string p = fields_problem(doc); !p.empty())
      problems.push_back("after writing " + text::to_utf8(what) + ": " + p);
  };
  const std::vector<Text> bookmarks = doc.bookmark_names();
  for (const Text& value : {Text(), Text(u"新\t值")}) {
    for (const Text& name : bookmarks) {
      try {
        doc.set_bookmark_text(name, value.empty() ? doc.bookmark_text(name) : value);
      } catch (const automation::AutomationError&) {
        continue;  // a protected range, one across cells, a range inside a field
      }
      after_write(name);
    }
  }
  for (const Text& name : doc.control_names()) {
    try {
      switch (doc.control_kind(name)) {
        case document::ControlKind::label: doc.set_control_caption(name, doc.control_caption(name)); break;
        case document::ControlKind::checkbox: doc.set_checkbox_value(name, !doc.checkbox_value(name)); break;
        case document::ControlKind::other: continue;
      }
    } catch (const automation::AutomationError&) {
      continue;
    }
    after_write(name);
  }
  doc.save();
  return problems;
}

// Checks one package; returns false when it is not a document at all (the
// hostile-input tests write such files on purpose).
bool check(const fs::path& file) {
  SCOPED_TRACE(file.filename().string());
  std::shared_ptr<document::Document> doc;
  try {
    doc = document::Document::open(file);
  } catch (const automation::AutomationError&) {
    return false;
  }
  const bool balanced_before = fields_problem(*doc).empty();
  for (const std::string& p : write_everything(*doc)) {
    if (balanced_before) ADD_FAILURE() << p;
  }
  doc.reset();
  for (const std::string& entry : fixtures::zip_entry_names(file)) {
    if (!is_xml_entry(entry)) continue;
    const std::string bytes = fixtures::read_zip_entry(file, entry);
    EXPECT_EQ(xml_problem(bytes), "") << entry;
    pugi::xml_document parsed;
    if (balanced_before && parsed.load_buffer(bytes.data(), bytes.size())) {
      EXPECT_EQ(doctest::field_characters_problem(parsed), "") << entry;
    }
  }
  return true;
}

// The corpus folder is filled by the tests that write documents, in the
// same ctest run (tests/CMakeLists.txt); this test runs after them all. The
// whole suite writes several hundred; a run of some of the tests (ctest -R)
// writes what those tests write, and is checked too.
TEST(DocxCorpus, EveryGeneratedDocumentStaysWellFormedAfterWrites) {
  const fs::path corpus = FD_DOCX_CORPUS_DIR;
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus << ": run by ctest, after the tests that fill it";
  int documents = 0;
  for (const auto& entry : fs::directory_iterator(corpus))
    if (check(entry.path())) ++documents;
  EXPECT_GT(documents, 0) << "no documents in " << corpus << ": the tests that write them did not run, or wrote none";
  RecordProperty("documents", documents);
  std::cout << documents << " documents checked\n";
}

TEST(DocxCorpus, TheTemplatesAndTheirLibreOfficeSavesStayWellFormedAfterWrites) {
  fixtures::ScratchDir dir;
  for (const char* name : {"Kelvane.docx", "Tavrin.docx"}) {
    fs::copy_file(fs::path(FD_FORMS_DIR) / name, dir / name);
    fs::copy_file(fs::path(FD_FORMS_DIR) / name, dir / (std::string("template-") + name));
    if (fixtures::have_libreoffice()) {
      fixtures::convert_with_libreoffice(dir / "profile", dir / name, "docx", dir / "lo");
      EXPECT_TRUE(check(dir / "lo" / name));
    }
    EXPECT_TRUE(check(dir / (std::string("template-") + name)));
  }
}

}  // namespace
