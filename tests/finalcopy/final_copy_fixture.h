#pragma once
// The final copy's test fixture: this edition's template, filled in through
// the document layer, open as the form, with the copy request its binding
// leaves (Set_Wfile: the form's path and name, 张三, 2024001), and printing
// that records what it is asked to do.

#include <filesystem>

#include "core/sys_conndb.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/finalcopy/recording_printing.h"
#include "tests/fixtures/docx_edit.h"
#include "tests/fixtures/filled_form.h"

namespace finalcopy_test {

namespace fs = std::filesystem;

inline std::string utf8(const text::Text& t) { return text::to_utf8(t); }
// A bookmark's text without the end marks of the table cell it may fill.
inline std::string plain(const text::Text& t) {
  return text::to_utf8(text::remove_all(text::remove_all(t, u"\r\a"), u"\a"));
}

class FinalCopyTest : public dialogs_test::DialogTest {
 protected:
  FinalCopyTest() : DialogTest({}) {}

  static text::Text password() { return text::from_utf8(fixtures::EditionFolder::setting("protection_password")); }
  static text::Text completion_code() { return text::from_utf8(fixtures::EditionFolder::setting("completion_code")); }

  // The filled form, optionally without the control or bookmark
  // `take_away`; `changes` after the filling.
  void open_form(const char* take_away = nullptr) {
    file = folder.path() / dialogs_test::form_template().filename();
    fs::copy_file(dialogs_test::form_template(), file, fs::copy_options::overwrite_existing);
    if (take_away) fixtures::rename_in_document(file, take_away, std::string(take_away) + "_gone");
    open_file();
    filled = fixtures::fill_form(*doc, password());
    file_bytes_at_open = read_file();
    happened.clear();
    text::Text fp = text::from_utf8(file.string()), fn = doc->name(), name = u"张三", id = u"2024001";
    automation::make_object<core::Sys_ConnDb>()->Set_Wfile(fp, fn, name, id);
  }

  // ShowForm_WJBF while the scripted user plays `actions`.
  void run(std::vector<ui::script::Action> actions) { show(u"ShowForm_WJBF", {}, std::move(actions)); }

  // Where the copy goes with the proposed folder and name.
  fs::path default_copy() const {
    return folder.path() / (file.stem().string() + "(张三-2024001).docx");
  }
  // Where it is while it is made.
  fs::path unfinished_copy() const {
    return folder.path() / (file.stem().string() + "(张三-2024001)（未完成）.docx");
  }
  static std::string prompt_for(const std::string& name) {
    return "处理完成，请将生成的文件（" + name + "）打印！现在打印吗？";
  }
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    for (const text::Text& t : kit.message_texts()) out.push_back(text::to_utf8(t));
    return out;
  }
  bool open_in_word(const fs::path& path) const {
    for (const auto& d : document::Application::instance().documents())
      if (d->full_name() == path) return true;
    return false;
  }

  RecordingPrinting printing;
  fixtures::FilledForm filled;
};

}  // namespace finalcopy_test
