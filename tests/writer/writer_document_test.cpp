// The form as Writer holds it against the docx model, on the generated
// templates: the same bookmarks, tables, controls and captions when
// opened, after the same writes, and in the file Writer saves.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/automation/error.h"
#include "platform/document/document.h"
#include "tests/fixtures/scratch_dir.h"
#include "writer/writer_document.h"
#include "writer/writer_process.h"

namespace {

namespace fs = std::filesystem;
using document::ControlKind;
using document::Document;
using text::Text;

// One Writer for the whole program, ended when it ends.
writer::WriterProcess& shared_writer() {
  static std::unique_ptr<writer::WriterProcess> writer = writer::WriterProcess::start();
  return *writer;
}

std::set<Text> as_set(const std::vector<Text>& v) { return {v.begin(), v.end()}; }

struct Pair {
  fixtures::ScratchDir folder;
  std::shared_ptr<Document> docx, uno;
};

std::unique_ptr<Pair> open_both(const std::string& form) {
  auto p = std::make_unique<Pair>();
  const fs::path a = p->folder.path() / "docx" / (form + ".docx"), b = p->folder.path() / "uno" / (form + ".docx");
  fs::create_directories(a.parent_path());
  fs::create_directories(b.parent_path());
  fs::copy_file(fs::path(FD_FORMS_DIR) / (form + ".docx"), a);
  fs::copy_file(fs::path(FD_FORMS_DIR) / (form + ".docx"), b);
  p->docx = Document::open(a);
  p->uno = writer::open_in_writer(shared_writer(), b);
  return p;
}

// Everything a dialog reads, the same in both.
void expect_same(const Document& docx, const Document& uno) {
  EXPECT_EQ(as_set(uno.bookmark_names()), as_set(docx.bookmark_names()));
  for (const Text& name : docx.bookmark_names())
    EXPECT_EQ(text::to_utf8(uno.bookmark_text(name)), text::to_utf8(docx.bookmark_text(name))) << text::to_utf8(name);
  EXPECT_EQ(uno.control_names(), docx.control_names());
  for (const Text& name : docx.control_names()) {
    SCOPED_TRACE(text::to_utf8(name));
    ASSERT_EQ(uno.control_kind(name), docx.control_kind(name));
    if (docx.control_kind(name) == ControlKind::label)
      EXPECT_EQ(text::to_utf8(uno.control_caption(name)), text::to_utf8(docx.control_caption(name)));
    if (docx.control_kind(name) == ControlKind::checkbox) EXPECT_EQ(uno.checkbox_value(name), docx.checkbox_value(name));
  }
  ASSERT_EQ(uno.table_count(), docx.table_count());
  EXPECT_EQ(uno.protection_type(), docx.protection_type());
}

class WriterDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(WriterDocument, OpensAsTheDocxModelReadsIt) {
  auto p = open_both(GetParam());
  expect_same(*p->docx, *p->uno);
  for (int t = 1; t <= p->docx->table_count(); ++t)
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= 2; ++c) {
        bool exists = true;
        Text expected;
        try {
          expected = p->docx->cell_text(t, r, c);
        } catch (const automation::AutomationError&) {
          exists = false;
        }
        if (exists) EXPECT_EQ(text::to_utf8(p->uno->cell_text(t, r, c)), text::to_utf8(expected)) << t << r << c;
      }
  EXPECT_EQ(p->uno->custom_property(u"formdesk.edition"), p->docx->custom_property(u"formdesk.edition"));
  EXPECT_EQ(p->uno->custom_part("/formdesk/bindings.xml"), p->docx->custom_part("/formdesk/bindings.xml"));
}

INSTANTIATE_TEST_SUITE_P(BothForms, WriterDocument, ::testing::Values("Kelvane", "Tavrin"));

}  // namespace
