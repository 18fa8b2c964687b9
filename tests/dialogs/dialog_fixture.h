#pragma once
// The dialog test kit: a small form section as a real .docx, written from a
// table of labels, bookmarks and the dialog's way-point, protected for forms
// with the edition's sample password and opened as the active document; the
// scripted user; and a recorder of what happens to the document and the
// selection, in order.
//
//   const dialogs_test::Section jjzz = {
//       .heading = "五、获基金资助情况",
//       .rows = {{"lblJJZZQK_3124", "[录入修改]", {{"S_3125", ""}, {"S_3126", ""}, {"S_3127", ""}}}},
//       .way_point = "WP_8"};
//   class Jjzz : public dialogs_test::DialogTest {
//    protected:
//     Jjzz() : DialogTest(jjzz) {}
//   };
//   TEST_F(Jjzz, ...) {
//     open({.captions = {{"lblJJZZQK_3124", "2003-09"}}, .bookmarks = {{"S_3125", "某单位"}}});
//     show(u"ShowForm_JJZZ", {Variant(std::int16_t(3124)), Variant(label(u"lblJJZZQK_3124"))},
//          {Action::type(u"txtJJZZ_PZDW", u"新单位"), Action::click(u"btnAdd")});
//     EXPECT_EQ(happened, (Happened{"unprotected", "caption lblJJZZQK_3124=2003-01", ...}));
//   }
//
// The test program is built for one edition (fd_dialog_test in
// tests/dialogs/CMakeLists.txt), which fixes the settings and the template.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "platform/ui/script/script_toolkit.h"
#include "platform/ui/toolkit.h"
#include "tests/fixtures/document_recorder.h"
#include "tests/fixtures/edition_folder.h"

namespace dialogs_test {

using Happened = std::vector<std::string>;
using Actions = std::vector<ui::script::Action>;

// Two lists one after the other: a period's selections, then the typing;
// the steps of a sequence, then a jump.
template <class T>
std::vector<T> operator+(std::vector<T> first, const std::vector<T>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// One paragraph of the section: a document label (none when `label` is
// empty) followed by bookmarks. Texts are UTF-8.
struct SectionRow {
  std::string label;
  std::string caption;
  std::vector<std::pair<std::string, std::string>> bookmarks;
};

// What a dialog's area of the form holds, before any test changes it.
struct Section {
  std::string heading;
  std::vector<SectionRow> rows;
  std::string way_point;  // a bookmark of its own after the rows
};

// What one test changes in the section.
struct Changes {
  std::map<std::string, std::string> captions = {};   // labels' captions
  std::map<std::string, std::string> bookmarks = {};  // bookmarks' texts
  std::vector<std::string> leave_out = {};            // labels or bookmarks not in the document
  bool protect = true;                                // for forms, with the edition's password
};

// Writes the section's document with the changes to `file`.
void write_section(const Section& section, const Changes& changes, const std::filesystem::path& file);

// This edition's generated form template (build/forms/<library>.docx).
std::filesystem::path form_template();

class DialogTest : public ::testing::Test {
 protected:
  explicit DialogTest(Section section);
  ~DialogTest() override;

  // Writes the section with `changes`, opens it as the active document and
  // records what happens to it.
  std::shared_ptr<document::Document> open(const Changes& changes = {});
  // A copy of this edition's form template instead.
  std::shared_ptr<document::Document> open_template();
  // The file at `file`, written by the test, as the active document.
  std::shared_ptr<document::Document> open_file();
  // A document control as the form's bindings pass it.
  automation::Ref<automation::Object> label(const char16_t* name) const;

  // Calls `member` of a fresh Tavrin with `args` while the scripted user
  // plays `actions`; `happened` starts empty.
  void show(const char16_t* member, std::vector<automation::Variant> args,
            std::vector<ui::script::Action> actions);
  // Shows `form` modally as its ShowForm member would, while the scripted
  // user plays `actions`; `happened` starts empty. An error that ends its
  // Load reaches the caller.
  void show_form(ui::Form& form, std::vector<ui::script::Action> actions);

  // A bookmark's text as GetBookMark sees it (a bookmark over a whole table
  // cell also holds the cell's end marks), and a label's caption, as UTF-8.
  std::string bookmark(const char16_t* name) const;
  std::string caption(const char16_t* name) const;
  static std::string without_cell_marks(const text::Text& t);
  // The file on disk now.
  std::string read_file() const;
  // The document's main part as it stands in memory, for comparing two
  // states of it byte for byte.
  std::string document_xml() const;

  Section section;
  fixtures::EditionFolder folder{fixtures::EditionFolder::settings_only};
  std::filesystem::path file;
  std::shared_ptr<document::Document> doc;
  std::string file_bytes_at_open;
  fixtures::DocumentRecorder recorder;
  std::vector<std::string>& happened = recorder.happened;
  ui::script::ScriptToolkit kit;
  ui::ScopedToolkit use{kit};

};

}  // namespace dialogs_test
