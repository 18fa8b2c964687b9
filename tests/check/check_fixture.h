#pragma once
// Check_data's test fixture: this edition's template, filled in through the
// document layer and changed area by area; Check_data called as the form's
// binding calls it.

#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/form_object.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fixtures/docx_edit.h"
#include "tests/fixtures/filled_form.h"

namespace check_test {

namespace fs = std::filesystem;
using dialogs_test::Happened;
using Texts = std::vector<text::Text>;

inline const bool general = core::edition().kind == core::Edition::general;

// One change of the filled form.
struct Change {
  enum Kind { caption, tick, text } kind;
  const char16_t* name;
  const char16_t* value = u"";  // caption or text; a tick: u"1" or u"0"
};
inline Change shows(const char16_t* name, const char16_t* value) { return {Change::caption, name, value}; }
inline Change unticked(const char16_t* name) { return {Change::tick, name, u"0"}; }
inline Change ticked(const char16_t* name) { return {Change::tick, name, u"1"}; }
inline Change holds(const char16_t* name, const char16_t* value) { return {Change::text, name, value}; }

inline constexpr const char16_t* marker = u"[录入修改]";

class CheckData : public dialogs_test::DialogTest {
 protected:
  CheckData() : DialogTest({}) {}

  // A copy of the template, optionally with a control or bookmark renamed
  // away, opened and filled in.
  void open_filled(const char* take_away = nullptr) {
    file = folder.path() / dialogs_test::form_template().filename();
    fs::copy_file(dialogs_test::form_template(), file, fs::copy_options::overwrite_existing);
    if (take_away) fixtures::rename_in_document(file, take_away, std::string(take_away) + "_gone");
    open_file();
    fixtures::fill_form(*doc, password());
    happened.clear();
  }
  static text::Text password() { return text::from_utf8(fixtures::EditionFolder::setting("protection_password")); }

  void change(const std::vector<Change>& changes) {
    for (const Change& c : changes) {
      switch (c.kind) {
        case Change::caption: doc->set_control_caption(c.name, c.value); break;
        case Change::tick: doc->set_checkbox_value(c.name, c.value == text::Text(u"1")); break;
        case Change::text: doc->set_bookmark_text(c.name, c.value); break;
      }
    }
    happened.clear();
  }

  // Check_data through the dispatch table, as the form's binding calls it.
  bool check() {
    std::vector<automation::Variant> none;
    const automation::Variant result = automation::make_object<core::FormObject>()->call(u"Check_data", none);
    EXPECT_EQ(result.type(), automation::Variant::Type::boolean);
    return result.to_bool();
  }
  std::string selection() const { return text::to_utf8(document::Application::instance().selection().bookmark()); }
};

}  // namespace check_test
