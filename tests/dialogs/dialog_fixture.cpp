#include "tests/dialogs/dialog_fixture.h"

#include <algorithm>
#include <sstream>

#include <pugixml.hpp>

#include "core/edition.h"
#include "core/form_object.h"
#include "platform/document/control_object.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;

namespace dialogs_test {

void write_section(const Section& section, const Changes& changes, const fs::path& file) {
  auto left_out = [&](const std::string& name) {
    return std::find(changes.leave_out.begin(), changes.leave_out.end(), name) != changes.leave_out.end();
  };
  auto changed = [](const std::map<std::string, std::string>& m, const std::string& name, const std::string& text) {
    auto it = m.find(name);
    return it == m.end() ? text : it->second;
  };
  fixtures::DocxBuilder b;
  b.paragraph(section.heading);
  for (const SectionRow& row : section.rows) {
    std::vector<fixtures::Run> runs;
    if (!row.label.empty() && !left_out(row.label))
      runs.push_back(fixtures::label(row.label, changed(changes.captions, row.label, row.caption)));
    for (const auto& [name, text] : row.bookmarks) {
      runs.push_back(fixtures::run(" "));
      if (!left_out(name)) runs.push_back(fixtures::bookmark(name, changed(changes.bookmarks, name, text)));
    }
    b.paragraph(runs);
  }
  b.paragraph({fixtures::bookmark(section.way_point, ""), fixtures::run("下一部分")});
  if (changes.protect)
    b.protection(2, text::from_utf8(fixtures::EditionFolder::setting("protection_password")));
  b.write(file);
}

fs::path form_template() {
  return fs::path(FD_FORMS_DIR) / (text::to_utf8(core::edition().library_name) + ".docx");
}

DialogTest::DialogTest(Section s) : section(std::move(s)) { automation::enter_apartment(); }

DialogTest::~DialogTest() { document::Application::instance().close_all(); }

std::shared_ptr<document::Document> DialogTest::open(const Changes& changes) {
  file = folder.path() / "form.docx";
  write_section(section, changes, file);
  return open_file();
}

std::shared_ptr<document::Document> DialogTest::open_template() {
  file = folder.path() / form_template().filename();
  fs::copy_file(form_template(), file, fs::copy_options::overwrite_existing);
  return open_file();
}

std::shared_ptr<document::Document> DialogTest::open_file() {
  file_bytes_at_open = read_file();
  doc = document::Application::instance().open(file);
  recorder.watch(doc);
  return doc;
}

automation::Ref<automation::Object> DialogTest::label(const char16_t* name) const {
  return document::control_object(doc, name);
}

void DialogTest::show(const char16_t* member, std::vector<automation::Variant> args,
                      std::vector<ui::script::Action> actions) {
  kit.add(actions);
  happened.clear();
  automation::make_object<core::FormObject>()->call(member, args);
}

void DialogTest::show_form(ui::Form& form, std::vector<ui::script::Action> actions) {
  kit.add(actions);
  happened.clear();
  ui::show_modal(form);
}

std::string DialogTest::without_cell_marks(const text::Text& t) {
  return text::to_utf8(text::remove_all(text::remove_all(t, u"\r"), u"\a"));
}

std::string DialogTest::bookmark(const char16_t* name) const { return without_cell_marks(doc->bookmark_text(name)); }

std::string DialogTest::caption(const char16_t* name) const { return text::to_utf8(doc->control_caption(name)); }

std::string DialogTest::read_file() const { return fixtures::read_file(file); }

std::string DialogTest::document_xml() const {
  std::ostringstream out;
  doc->main_xml().save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace dialogs_test
