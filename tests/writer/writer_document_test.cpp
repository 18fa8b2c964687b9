// The form as Writer holds it against the docx model, on the generated
// templates: the same bookmarks, tables, controls and captions when
// opened, after the same writes, and in the file Writer saves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include "platform/automation/error.h"
#include "platform/document/document.h"
#include "platform/document/docx_document.h"
#include "platform/document/lock_file.h"
#include "platform/ooxml/xml_part.h"
#include "tests/fixtures/error_of.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/fixtures/scratch_dir.h"
#include "writer/uno_text.h"
#include "writer/writer_document.h"
#include "writer/writer_process.h"

namespace {

namespace fs = std::filesystem;
using document::ControlKind;
using document::Document;
using document::DocumentEvent;
using text::Text;

// One Writer for the whole program, ended when it ends.
writer::WriterProcess& shared_writer() {
  // Started by the first test that asks for it. Documents of several tests pass through this one
  // process, so each test works in its own scratch folder and a file's URL names one document.
  static std::unique_ptr<writer::WriterProcess> writer = writer::WriterProcess::start();
  return *writer;
}

// For comparing names without regard to their order.
std::set<Text> as_set(const std::vector<Text>& v) { return {v.begin(), v.end()}; }

// Members are destroyed in reverse order, so the documents are let go before the folder they lie
// in is.
struct Pair {
  fixtures::ScratchDir folder;
  std::shared_ptr<Document> docx, uno;
};

std::unique_ptr<Pair> open_both(const std::string& form) {
  auto p = std::make_unique<Pair>();
  // Same file name in two folders: neither document meets the other's file or lock, while what
  // depends on the name stays comparable.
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
  // Bookmarks are compared as sets, their order being free; the control names further down must
  // also agree in order.
  EXPECT_EQ(as_set(uno.bookmark_names()), as_set(docx.bookmark_names()));
  for (const Text& name : docx.bookmark_names())
    EXPECT_EQ(text::to_utf8(uno.bookmark_text(name)), text::to_utf8(docx.bookmark_text(name))) << text::to_utf8(name);
  for (const Text& name : docx.bookmark_names())
    EXPECT_EQ(uno.bookmark_hidden(name), docx.bookmark_hidden(name)) << text::to_utf8(name) << " [" << text::to_utf8(docx.bookmark_text(name)) << "]";
  EXPECT_EQ(uno.control_names(), docx.control_names());
  for (const Text& name : docx.control_names()) {
    SCOPED_TRACE(text::to_utf8(name));
    // Reading a caption or a tick from a control of another kind would fail, so a difference ends
    // the comparison here. ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(uno.control_kind(name), docx.control_kind(name));
    // Writer holds a free-text area as its bookmark's paragraphs beside an
    // empty field of the area's name: the area shows its text through the
    // bookmark alone.
    if (docx.control_kind(name) == ControlKind::label && !name.starts_with(u"area_"))
      EXPECT_EQ(text::to_utf8(uno.control_caption(name)), text::to_utf8(docx.control_caption(name)));
    if (docx.control_kind(name) == ControlKind::checkbox) EXPECT_EQ(uno.checkbox_value(name), docx.checkbox_value(name));
  }
  // Only the number of tables is compared; tests that care about cell texts compare them
  // themselves.
  ASSERT_EQ(uno.table_count(), docx.table_count());
  EXPECT_EQ(uno.protection_type(), docx.protection_type());
}

// Both files as saved, closed and read again by the docx model: what
// Writer wrote reads as what the docx model wrote.
struct Reread {
  std::shared_ptr<Document> docx, uno;
};
Reread reopened_in_docx_model(Pair& p) {
  // The paths are taken while both documents are open, because a closed one no longer answers.
  const fs::path docx_file = p.docx->full_name(), uno_file = p.uno->full_name();
  p.docx->close();
  p.uno->close();
  // Both files go through the docx model now, so a difference found here lies in what was written
  // and not in how Writer presents it.
  Reread saved{Document::open(docx_file), Document::open(uno_file)};
  SCOPED_TRACE("as saved");
  expect_same(*saved.docx, *saved.uno);
  return saved;
}

// The parameter is a form's file name without its extension; the list stands at the end.
class WriterDocument : public ::testing::TestWithParam<const char*> {};

TEST_P(WriterDocument, OpensAsTheDocxModelReadsIt) {
  auto p = open_both(GetParam());
  expect_same(*p->docx, *p->uno);
  // Tables, rows and columns count from 1. Up to four cells of each table are tried, the upper
  // left two by two.
  for (int t = 1; t <= p->docx->table_count(); ++t)
    for (int r = 1; r <= 2; ++r)
      for (int c = 1; c <= 2; ++c) {
        // The docx model decides which cells exist. Where it has none, as in a table of one
        // column, Writer is not asked.
        bool exists = true;
        Text expected;
        try {
          expected = p->docx->cell_text(t, r, c);
        } catch (const automation::AutomationError&) {
          exists = false;
        }
        if (exists) EXPECT_EQ(text::to_utf8(p->uno->cell_text(t, r, c)), text::to_utf8(expected)) << t << r << c;
      }
  // Writer has no use of its own for the property and the part; they must still come through its
  // import unchanged.
  EXPECT_EQ(p->uno->custom_property(u"formdesk.edition"), p->docx->custom_property(u"formdesk.edition"));
  EXPECT_EQ(p->uno->custom_part("/formdesk/bindings.xml"), p->docx->custom_part("/formdesk/bindings.xml"));
}

std::string password_of(const std::string& form) {
  // Kelvane's password stands in the special settings, that of the other form in the general ones.
  return fixtures::sample_setting(form == "Kelvane" ? FD_SPECIAL_SETTINGS : FD_GENERAL_SETTINGS, "protection_password");
}

// Areas are passed over because their caption reads differently in Writer, see expect_same. Empty
// when the form has no control of that kind, which callers must check before using the name.
Text first_of(const Document& doc, ControlKind kind) {
  for (const Text& name : doc.control_names())
    if (doc.control_kind(name) == kind && !name.starts_with(u"area_")) return name;
  return {};
}

TEST_P(WriterDocument, WritesSavesAndRefusesAsTheDocxModelDoes) {
  auto p = open_both(GetParam());
  const Text password = text::from_utf8(password_of(GetParam()));
  Text value_bookmark;
  // There is no break, so the last fitting bookmark wins. It is chosen in the docx model and used
  // in both, which works because both have the same names.
  for (const Text& name : p->docx->bookmark_names())
    if (!name.starts_with(u"WP_") && p->docx->bookmark_text(name).empty()) value_bookmark = name;
  // A form may lack a checkbox, and the steps with `box` are then skipped; a label it must have.
  const Text label = first_of(*p->docx, ControlKind::label), box = first_of(*p->docx, ControlKind::checkbox);
  ASSERT_FALSE(value_bookmark.empty());
  ASSERT_FALSE(label.empty());

  // While protected, the same refusals with the same numbers.
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    // These refusals must come before the unprotect below: the write and the second protect fail
    // only because the form is still protected.
    EXPECT_EQ(fixtures::error_of([&] { doc->unprotect(u"wrong"); }).number(), automation::error::wrong_password);
    EXPECT_EQ(fixtures::error_of([&] { doc->set_bookmark_text(value_bookmark, u"x"); }).number(),
              automation::error::protected_document);
    EXPECT_EQ(fixtures::error_of([&] { doc->bookmark_text(u"no_such_bookmark"); }).number(),
              automation::error::collection_member_missing);
    // A label has no tick to set, and that error comes before the one for protection.
    EXPECT_EQ(fixtures::error_of([&] { doc->set_checkbox_value(label, true); }).number(),
              automation::error::member_not_found);
    // The right password does not help: a protected document cannot be protected again.
    EXPECT_EQ(fixtures::error_of([&] { doc->protect(document::allow_only_form_fields, true, password); }).number(),
              automation::error::protected_document);
  }
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    doc->unprotect(password);
    // The \r ends a paragraph, so the bookmark holds two afterwards.
    doc->set_bookmark_text(value_bookmark, u"林书远\r第二段");
    doc->set_cell_text(1, 1, 1, u"一级学科（已改）");
    doc->set_control_caption(label, u"已填写");
    if (!box.empty()) doc->set_checkbox_value(box, true);
    EXPECT_TRUE(doc->unsaved().content);
  }
  expect_same(*p->docx, *p->uno);
  // expect_same does not look into cells, so the changed one is compared here.
  EXPECT_EQ(text::to_utf8(p->uno->cell_text(1, 1, 1)), text::to_utf8(p->docx->cell_text(1, 1, 1)));

  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    // Protected again before saving, so that the files carry the protection which the end of the
    // test takes off.
    doc->protect(document::allow_only_form_fields, true, password);
    doc->save();
    EXPECT_FALSE(doc->unsaved().any());
  }
  // What Writer wrote reads, in the docx model, as what the docx model wrote.
  const Reread saved = reopened_in_docx_model(*p);
  const auto &from_docx = saved.docx, &from_writer = saved.uno;
  EXPECT_EQ(from_writer->custom_part("/formdesk/bindings.xml"), from_docx->custom_part("/formdesk/bindings.xml"));
  EXPECT_EQ(from_writer->custom_property(u"formdesk.edition"), from_docx->custom_property(u"formdesk.edition"));
  // Writer wrote this protection itself; the docx model accepting the same password shows that
  // both store it alike.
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
  // A hidden bookmark never becomes `plain`. Again the last of each sort wins; `hidden` may stay
  // empty, `plain` may not.
  for (const Text& name : p->docx->bookmark_names()) {
    if (p->docx->bookmark_hidden(name)) hidden = name;
    else if (!name.starts_with(u"WP_") && p->docx->bookmark_text(name).empty()) plain = name;
  }
  ASSERT_FALSE(plain.empty());
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    doc->unprotect(password);
    if (!hidden.empty()) doc->set_bookmark_text(hidden, u"隐藏的值");
    // True when the call hid the bookmark, false when it was hidden already; the second call
    // leaves it hidden.
    EXPECT_TRUE(doc->hide_bookmark(plain));
    EXPECT_FALSE(doc->hide_bookmark(plain));
    // Written after hiding and in three paragraphs: text put into a hidden bookmark has to be
    // hidden as well, in its later paragraphs too.
    doc->set_bookmark_text(plain, u"也隐藏\r第二段\r第三段");
    // A free-text area's paragraphs (its bookmark is the area's name).
    for (const Text& name : doc->control_names())
      if (name.starts_with(u"area_")) doc->set_bookmark_text(name.substr(5), u"第一段\r第二段\r第三段");
    doc->remove_control(label);
    if (!box.empty()) doc->remove_control(box);
    // `label` is gone by now, so the next label is looked up afresh.
    EXPECT_FALSE(doc->join_label_pieces(first_of(*doc, ControlKind::label)));
  }
  // Only Writer's side is asked; the equal control names in expect_same then settle it for the
  // docx model.
  EXPECT_FALSE(p->uno->has_control(label));
  expect_same(*p->docx, *p->uno);
  for (Document* doc : {p->docx.get(), p->uno.get()}) doc->save();
  const Reread saved = reopened_in_docx_model(*p);
  const auto &from_docx = saved.docx, &from_writer = saved.uno;
  // Asked outright, since expect_same would also pass if both files had lost the hiding.
  EXPECT_TRUE(from_writer->bookmark_hidden(plain));
}

TEST(WriterDocumentErrors, WhatIsNoFormIsRefusedAsByTheDocxModelAndAClosedFormIsGone) {
  fixtures::ScratchDir folder;
  const fs::path not_docx = folder.path() / "not.docx";
  { std::ofstream(not_docx) << "plain text"; }
  // The expected number comes from the docx model itself, so the two cannot drift apart unnoticed.
  EXPECT_EQ(fixtures::error_of([&] { writer::open_in_writer(shared_writer(), not_docx); }).number(),
            fixtures::error_of([&] { Document::open(not_docx); }).number());
  const fs::path form = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
  auto doc = writer::open_in_writer(shared_writer(), form);
  // Versions of the parts cannot be put back in Writer: both refused, saying why.
  for (const auto& refused : {fixtures::error_of([&] { doc->parts(); }),
                              fixtures::error_of([&] { doc->restore(document::PartsVersion{}); })}) {
    EXPECT_EQ(refused.number(), automation::error::not_available);
    EXPECT_NE(refused.description().find(u"撤销"), Text::npos) << refused.what();
  }
  doc->close();
  // The object outlives the close, but each further use of the form has to fail with this number
  // instead of reaching into Writer.
  EXPECT_EQ(fixtures::error_of([&] { doc->bookmark_names(); }).number(), document::error_object_deleted);
}

// Writer's own model of a file it holds, as the user's window shows it.
css::uno::Reference<css::text::XTextDocument> writers_model_of(const fs::path& file) {
  // Goes through all that Writer has open. Components that are no documents give an empty `model`
  // and are skipped; the URL must match exactly, so after a save under another name only the new
  // path finds the document.
  const auto all = shared_writer().desktop()->getComponents()->createEnumeration();
  while (all->hasMoreElements()) {
    const css::uno::Reference<css::frame::XModel> model(all->nextElement(), css::uno::UNO_QUERY);
    if (model.is() && model->getURL() == writer::file_url(file))
      return css::uno::Reference<css::text::XTextDocument>(model, css::uno::UNO_QUERY);
  }
  return {};
}

// Unlike the loops above this takes the first match. Empty when every bookmark is filled or starts
// with WP_, and a write to that name would then fail.
Text first_plain_bookmark(const Document& doc) {
  for (const Text& name : doc.bookmark_names())
    if (!name.starts_with(u"WP_") && doc.bookmark_text(name).empty()) return name;
  return {};
}

// Somebody else's program (not a formdesk) holds `file` open for editing.
void lock_by_somebody_else(const fs::path& file) {
  const document::LockHolder holder{u"王某", u"wang", u"other-host", u"03.01.2027 08:00",
                                    "file:///home/wang/.config/libreoffice/4/user"};
  // Writes only the lock beside `file`, which itself stays untouched. To make a document open
  // read-only, the lock must lie there before the open.
  std::ofstream(document::lock_file_for(file), std::ios::binary) << document::format_lock_entry(holder);
}

// Under another name the document is the new file, in Writer too (its lock
// moves), and the old file stays as it was; a link or a name somebody
// else edits is refused with the docx model's error.
TEST(WriterDocumentSaving, SaveAsMakesTheDocumentTheNewFileAsTheDocxModelDoes) {
  auto p = open_both("Kelvane");
  const Text password = text::from_utf8(password_of("Kelvane"));
  const Text value_bookmark = first_plain_bookmark(*p->docx);
  ASSERT_FALSE(value_bookmark.empty());
  // Kept now, because after save_as full_name gives the new path and the old one is still needed
  // for the checks at the end.
  const fs::path uno_old = p->uno->full_name();
  ASSERT_TRUE(fs::exists(document::lock_file_for(uno_old))) << "Writer locks what it opens for editing";
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    SCOPED_TRACE(doc == p->uno.get() ? "Writer" : "docx model");
    const fs::path old = doc->full_name(), folder = old.parent_path();
    // The bytes before any change, the measure for the old file and for the copy that must not be
    // overwritten.
    const std::string as_opened = fixtures::read_file(old);
    doc->unprotect(password);
    doc->set_bookmark_text(value_bookmark, u"另存为新文件");

    // The link's target does not exist, so a save that followed the link would show itself by
    // creating elsewhere.docx.
    fs::create_symlink(folder / "elsewhere.docx", folder / "link.docx");
    const auto through_link = fixtures::error_of([&] { doc->save_as(folder / "link.docx"); });
    EXPECT_EQ(through_link.number(), automation::error::file_error);
    EXPECT_NE(through_link.description().find(u"符号链接"), Text::npos) << through_link.what();
    EXPECT_FALSE(fs::exists(folder / "elsewhere.docx"));
    fs::copy_file(old, folder / "theirs.docx");
    lock_by_somebody_else(folder / "theirs.docx");
    const auto over_theirs = fixtures::error_of([&] { doc->save_as(folder / "theirs.docx"); });
    EXPECT_EQ(over_theirs.number(), automation::error::file_error);
    EXPECT_NE(over_theirs.description().find(u"王某"), Text::npos) << over_theirs.what();
    EXPECT_EQ(fixtures::read_file(folder / "theirs.docx"), as_opened);
    // Two refused saves leave the document under its old name and its change still unsaved; only
    // then is the good name tried.
    EXPECT_EQ(doc->full_name(), old);
    EXPECT_TRUE(doc->unsaved().content);

    doc->save_as(folder / "新名字.docx");
    EXPECT_EQ(doc->full_name(), folder / "新名字.docx");
    EXPECT_EQ(text::to_utf8(doc->name()), "新名字.docx");
    EXPECT_EQ(text::to_utf8(doc->folder()), folder.string());
    EXPECT_FALSE(doc->unsaved().any());
    EXPECT_FALSE(doc->read_only());
    // The next save goes to the new file as well.
    doc->set_bookmark_text(value_bookmark, u"再次保存");
    doc->save();
    // Compared byte by byte after two saves, so neither of them touched the old file.
    EXPECT_EQ(fixtures::read_file(old), as_opened);
    // Parsed from the bytes, because the document still has this file open.
    EXPECT_EQ(text::to_utf8(document::open_docx_bytes(fixtures::read_file(folder / "新名字.docx"), "新名字.docx")
                                ->bookmark_text(value_bookmark)),
              "再次保存");
  }
  // Writer must have moved as a whole: the new path has both a model and a lock, the old path
  // neither.
  const fs::path uno_new = p->uno->full_name();
  EXPECT_TRUE(writers_model_of(uno_new).is());
  EXPECT_FALSE(writers_model_of(uno_old).is());
  EXPECT_TRUE(fs::exists(document::lock_file_for(uno_new)));
  EXPECT_FALSE(fs::exists(document::lock_file_for(uno_old)));
  reopened_in_docx_model(*p);
}

// A form opened read-only (somebody else holds it) can be edited once saved
// under another name, in Writer's window too.
TEST(WriterDocumentSaving, AReadOnlyFormSavedUnderAnotherNameIsEditableAsInTheDocxModel) {
  fixtures::ScratchDir folder;
  for (const bool in_writer : {false, true}) {
    SCOPED_TRACE(in_writer ? "Writer" : "docx model");
    const fs::path dir = folder.path() / (in_writer ? "uno" : "docx");
    const fs::path form = dir / "Kelvane.docx", mine = dir / "我的副本.docx";
    fs::create_directories(dir);
    fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
    // Locked before the open, which is what makes the form come up read-only.
    lock_by_somebody_else(form);
    auto doc = in_writer ? writer::open_in_writer(shared_writer(), form) : Document::open(form);
    ASSERT_TRUE(doc->read_only());
    const Text value_bookmark = first_plain_bookmark(*doc);
    EXPECT_EQ(fixtures::error_of([&] { doc->save(); }).number(), automation::error::file_error);
    // Saving under another name works while the form is still protected; the password is needed
    // only for the write that follows.
    doc->save_as(mine);
    EXPECT_FALSE(doc->read_only());
    if (in_writer) {
      const auto model = writers_model_of(mine);
      ASSERT_TRUE(model.is());
      // Writer keeps a read-only state of its own, which has to end too, or its window would still
      // refuse edits.
      EXPECT_FALSE(css::uno::Reference<css::frame::XStorable>(model, css::uno::UNO_QUERY_THROW)->isReadonly());
    }
    doc->unprotect(text::from_utf8(password_of("Kelvane")));
    doc->set_bookmark_text(value_bookmark, u"在副本中填写");
    doc->save();
    EXPECT_EQ(text::to_utf8(document::open_docx_bytes(fixtures::read_file(mine), mine)->bookmark_text(value_bookmark)),
              "在副本中填写");
    doc->close();
  }
}

// A save over a file another program saved since it was read is refused
// with the docx model's error; saved under its own name the user replaces it.
TEST(WriterDocumentSaving, ASaveOverAFileSavedMeanwhileByAnotherProgramIsRefusedAsByTheDocxModel) {
  auto p = open_both("Kelvane");
  const Text password = text::from_utf8(password_of("Kelvane"));
  const Text value_bookmark = first_plain_bookmark(*p->docx);
  // Filled in the loop's order: 0 is the docx model's refusal, 1 Writer's.
  std::vector<std::string> refusals;
  for (Document* doc : {p->docx.get(), p->uno.get()}) {
    SCOPED_TRACE(doc == p->uno.get() ? "Writer" : "docx model");
    const fs::path file = doc->full_name();
    std::vector<DocumentEvent::Kind> events;
    const int observer = doc->add_observer([&](const DocumentEvent& e) { events.push_back(e.kind); });
    // Another program that ignores locks saves its own version.
    fs::copy_file(fs::path(FD_FORMS_DIR) / "Tavrin.docx", file.parent_path() / "theirs.docx");
    // The rename puts a different form in the file's place in one step; made in the same folder,
    // the copy is sure to be on the same file system.
    fs::rename(file.parent_path() / "theirs.docx", file);
    const std::string theirs = fixtures::read_file(file);
    doc->unprotect(password);
    doc->set_bookmark_text(value_bookmark, u"我的修改");
    const auto refused = fixtures::error_of([&] { doc->save(); });
    EXPECT_EQ(refused.number(), automation::error::file_error);
    // The two paths differ in their folder, so each is replaced by FILE before the messages are
    // compared.
    refusals.push_back(text::to_utf8(text::replace_all(refused.description(), text::from_utf8(file.string()), u"FILE")));
    // Neither version is lost: the other program's file stays on disk, the user's text in the
    // document.
    EXPECT_EQ(fixtures::read_file(file), theirs);
    EXPECT_TRUE(doc->unsaved().content);
    EXPECT_EQ(text::to_utf8(doc->bookmark_text(value_bookmark)), "我的修改");
    // The observer writes into the local `events`, so it is taken off before the ASSERT, which
    // could leave the test early.
    doc->remove_observer(observer);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), DocumentEvent::Kind::save_failed);

    // Naming the same file outright counts as consent to replace it, where the plain save was
    // refused.
    doc->save_as(file);
    EXPECT_FALSE(doc->unsaved().any());
    EXPECT_NE(fixtures::read_file(file), theirs);
  }
  EXPECT_EQ(refusals[1], refusals[0]);
  EXPECT_NE(refusals[0].find("已被其他程序修改"), std::string::npos) << refusals[0];
}

// A form opened through a symbolic link is saved into the file the link
// names, the link staying a link, as by the docx model.
TEST(WriterDocumentSaving, AFormOpenedThroughALinkIsSavedIntoTheFileItNames) {
  fixtures::ScratchDir folder;
  for (const bool in_writer : {false, true}) {
    SCOPED_TRACE(in_writer ? "Writer" : "docx model");
    const fs::path dir = folder.path() / (in_writer ? "uno" : "docx");
    const fs::path file = dir / "forms" / "Kelvane.docx", link = dir / "form.docx";
    fs::create_directories(file.parent_path());
    fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", file);
    fs::create_symlink(file, link);
    auto doc = in_writer ? writer::open_in_writer(shared_writer(), link) : Document::open(link);
    const Text value_bookmark = first_plain_bookmark(*doc);
    doc->unprotect(text::from_utf8(password_of("Kelvane")));
    doc->set_bookmark_text(value_bookmark, u"经由链接保存");
    doc->save();
    // A save that put a new file in place of the path it was given would have turned the link into
    // a plain file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(text::to_utf8(document::open_docx_bytes(fixtures::read_file(file), file)->bookmark_text(value_bookmark)),
              "经由链接保存");
    doc->close();
  }
}

// The main part follows every change: the document's own writes and what
// the user types in Writer's window, also once the document is modified.
TEST(WriterDocumentMainXml, FollowsEveryChangeAlsoTheOnesMadeInWritersWindow) {
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Kelvane.docx", form);
  auto doc = writer::open_in_writer(shared_writer(), form);
  const auto main_text = [&] { return ooxml::serialize_xml_part(doc->main_xml()); };
  const std::string as_opened = main_text();
  // Read twice without a change between, so that reading alone alters nothing.
  EXPECT_EQ(main_text(), as_opened);
  doc->unprotect(text::from_utf8(password_of("Kelvane")));
  doc->set_bookmark_text(first_plain_bookmark(*doc), u"写入的值");
  EXPECT_NE(main_text().find("写入的值"), std::string::npos);
  const auto model = writers_model_of(form);
  ASSERT_TRUE(model.is());
  const auto body = model->getText();
  for (const char* typed : {"窗口里打的字", "又打了几个字"}) {
    // Typed past the Document, straight into Writer's model. Two insertions, because a document
    // already modified does not become modified again: a main part renewed only on that change
    // would miss them.
    body->insertString(body->getEnd(), writer::to_ou(std::string(typed)), false);
    EXPECT_NE(main_text().find(typed), std::string::npos) << typed;
  }
}

// Each TEST_P runs once for each name: three tests with two forms make six.
INSTANTIATE_TEST_SUITE_P(BothForms, WriterDocument, ::testing::Values("Kelvane", "Tavrin"));

}  // namespace
