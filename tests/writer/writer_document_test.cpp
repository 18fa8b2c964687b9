// The form as Writer holds it against the docx model, on the generated
// templates: the same bookmarks, tables, controls and captions when
// opened, after the same writes, and in the file Writer saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/automation/error.h"
#include "platform/document/document.h"
#include "tests/fixtures/error_of.h"
#include "tests/fixtures/sample_settings.h"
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
  for (const Text& name : docx.bookmark_names())
    EXPECT_EQ(uno.bookmark_hidden(name), docx.bookmark_hidden(name)) << text::to_utf8(name) << " [" << text::to_utf8(docx.bookmark_text(name)) << "]";
  EXPECT_EQ(uno.control_names(), docx.control_names());
  for (const Text& name : docx.control_names()) {
    SCOPED_TRACE(text::to_utf8(name));
    ASSERT_EQ(uno.control_kind(name), docx.control_kind(name));
    // Writer holds a free-text area as its bookmark's paragraphs beside an
    // empty field of the area's name: the area shows its text through the
    // bookmark alone.
    if (docx.control_kind(name) == ControlKind::label && !name.starts_with(u"area_"))
      EXPECT_EQ(text::to_utf8(uno.control_caption(name)), text::to_utf8(docx.control_caption(name)));
    if (docx.control_kind(name) == ControlKind::checkbox) EXPECT_EQ(uno.checkbox_value(name), docx.checkbox_value(name));
  }
  ASSERT_EQ(uno.table_count(), docx.table_count());
  EXPECT_EQ(uno.protection_type(), docx.protection_type());
}

// Both files as saved, closed and read again by the docx model: what
// Writer wrote reads as what the docx model wrote.
struct Reread {
  std::shared_ptr<Document> docx, uno;
};
Reread reopened_in_docx_model(Pair& p) {
  const fs::path docx_file = p.docx->full_name(), uno_file = p.uno->full_name();
  p.docx->close();
  p.uno->close();
  Reread saved{Document::open(docx_file), Document::open(uno_file)};
  SCOPED_TRACE("as saved");
  expect_same(*saved.docx, *saved.uno);
  return saved;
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

std::string password_of(const std::string& form) {
  return fixtures::sample_setting(form == "Kelvane" ? FD_SPECIAL_SETTINGS : FD_GENERAL_SETTINGS, "protection_password");
}

Text first_of(const Document& doc, ControlKind kind) {
  for (const Text& name : doc.control_names())
    if (doc.control_kind(name) == kind && !name.starts_with(u"area_")) return name;
  return {};
}

TEST_P(WriterDocument, WritesSavesAndRefusesAsTheDocxModelDoes) {
  auto p = open_both(GetParam());
  const Text password = text::from_utf8(password_of(GetParam()));
  Text value_bookmark;
  for (const Text& name : p->docx->bookmark_names())
    if (!name.starts_with(u"WP_") && p->docx->bookmark_text(name).empty()) value_bookmark = name;
  const Text label = first_of(*p->docx, ControlKind::label), box = first_of(*p->docx, ControlKind::checkbox);
  ASSERT_FALSE(value_bookmark.empty());
  ASSERT_FALSE(label.empty());

  // While protected, the same refusals with the same numbers.
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    EXPECT_EQ(fixtures::error_of([&] { doc->unprotect(u"wrong"); }).number(), automation::error::wrong_password);
    EXPECT_EQ(fixtures::error_of([&] { doc->set_bookmark_text(value_bookmark, u"x"); }).number(),
              automation::error::protected_document);
    EXPECT_EQ(fixtures::error_of([&] { doc->bookmark_text(u"no_such_bookmark"); }).number(),
              automation::error::collection_member_missing);
    EXPECT_EQ(fixtures::error_of([&] { doc->set_checkbox_value(label, true); }).number(),
              automation::error::member_not_found);
    EXPECT_EQ(fixtures::error_of([&] { doc->protect(document::allow_only_form_fields, true, password); }).number(),
              automation::error::protected_document);
  }
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    doc->unprotect(password);
    doc->set_bookmark_text(value_bookmark, u"林书远\r第二段");
    doc->set_cell_text(1, 1, 1, u"一级学科（已改）");
    doc->set_control_caption(label, u"已填写");
    if (!box.empty()) doc->set_checkbox_value(box, true);
    EXPECT_TRUE(doc->unsaved().content);
  }
  expect_same(*p->docx, *p->uno);
  EXPECT_EQ(text::to_utf8(p->uno->cell_text(1, 1, 1)), text::to_utf8(p->docx->cell_text(1, 1, 1)));

  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    doc->protect(document::allow_only_form_fields, true, password);
    doc->save();
    EXPECT_FALSE(doc->unsaved().any());
  }
  // What Writer wrote reads, in the docx model, as what the docx model wrote.
  const Reread saved = reopened_in_docx_model(*p);
  const auto &from_docx = saved.docx, &from_writer = saved.uno;
  EXPECT_EQ(from_writer->custom_part("/formdesk/bindings.xml"), from_docx->custom_part("/formdesk/bindings.xml"));
  EXPECT_EQ(from_writer->custom_property(u"formdesk.edition"), from_docx->custom_property(u"formdesk.edition"));
  from_writer->unprotect(password);
  EXPECT_EQ(from_writer->protection_type(), document::no_protection);
}

// The final copy's conversion: a value written into its bookmark, the
// control it came from taken out, hidden bookmarks written hidden; the
// free-text areas' paragraphs.
TEST_P(WriterDocument, RemovesControlsAndHidesAsTheDocxModelDoes) {
  auto p = open_both(GetParam());
  const Text password = text::from_utf8(password_of(GetParam()));
  const Text label = first_of(*p->docx, ControlKind::label), box = first_of(*p->docx, ControlKind::checkbox);
  Text hidden, plain;
  for (const Text& name : p->docx->bookmark_names()) {
    if (p->docx->bookmark_hidden(name)) hidden = name;
    else if (!name.starts_with(u"WP_") && p->docx->bookmark_text(name).empty()) plain = name;
  }
  ASSERT_FALSE(plain.empty());
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    doc->unprotect(password);
    if (!hidden.empty()) doc->set_bookmark_text(hidden, u"隐藏的值");
    EXPECT_TRUE(doc->hide_bookmark(plain));
    EXPECT_FALSE(doc->hide_bookmark(plain));
    doc->set_bookmark_text(plain, u"也隐藏\r第二段\r第三段");
    // A free-text area's paragraphs (its bookmark is the area's name).
    for (const Text& name : doc->control_names())
      if (name.starts_with(u"area_")) doc->set_bookmark_text(name.substr(5), u"第一段\r第二段\r第三段");
    doc->remove_control(label);
    if (!box.empty()) doc->remove_control(box);
    EXPECT_FALSE(doc->join_label_pieces(first_of(*doc, ControlKind::label)));
  }
  EXPECT_FALSE(p->uno->has_control(label));
  expect_same(*p->docx, *p->uno);
  for (Document* doc : {p->docx.get(), p->uno.get()}) doc->save();
  const Reread saved = reopened_in_docx_model(*p);
  const auto &from_docx = saved.docx, &from_writer = saved.uno;
  EXPECT_TRUE(from_writer->bookmark_hidden(plain));
}

TEST(WriterDocumentErrors, WhatIsNoFormIsRefusedAsByTheDocxModelAndAClosedFormIsGone) {
  fixtures::ScratchDir folder;
  const fs::path not_docx = folder.path() / "not.docx";
  { std::ofstream(not_docx) << "plain text"; }
  EXPECT_EQ(fixtures::error_of([&] { writer::open_in_writer(shared_writer(), not_docx); }).number(),
            fixtures::error_of([&] { Document::open(not_docx); }).number());
  const fs::path form = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
  auto doc = writer::open_in_writer(shared_writer(), form);
  EXPECT_EQ(fixtures::error_of([&] { doc->parts(); }).number(), automation::error::not_available);
  doc->close();
  EXPECT_EQ(fixtures::error_of([&] { doc->bookmark_names(); }).number(), document::error_object_deleted);
}

INSTANTIATE_TEST_SUITE_P(BothForms, WriterDocument, ::testing::Values("Kelvane", "Tavrin"));

}  // namespace
