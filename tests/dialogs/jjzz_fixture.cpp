#include "tests/dialogs/jjzz_fixture.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/settings.h"
#include "platform/document/control_object.h"
#include "tests/fixtures/docx_builder.h"

namespace fs = std::filesystem;

namespace dialogs_test {

void JjzzDocument::SetUp() {
  automation::enter_apartment();
  folder = fs::temp_directory_path() /
           ("fd-jjzz-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "Kelvane.ini") << "protection_password = smpkel\ncompletion_code = abcdefghijk\n";
  core::set_library_folder_for_tests(folder);
}

void JjzzDocument::TearDown() {
  document::Application::instance().selection().remove_observer(selection_observer);
  document::Application::instance().close_all();
  core::set_library_folder_for_tests({});
  fs::remove_all(folder);
}

std::shared_ptr<document::Document> JjzzDocument::open(const RowFixture& row) {
  using fixtures::bookmark;
  using fixtures::label;
  using fixtures::run;
  std::map<std::string, std::string> values = {
      {"S_3125", ""}, {"S_3126", ""}, {"S_3127", ""}, {"S_3129", "第二行单位"}, {"S_3130", ""}, {"S_3131", ""}};
  for (const auto& [k, v] : row.bookmarks) values[k] = v;
  auto mark = [&](const std::string& name) {
    for (const std::string& out : row.leave_out)
      if (out == name) return run("");
    return bookmark(name, values[name]);
  };
  fixtures::DocxBuilder b;
  b.paragraph("五、获基金资助情况")
      .paragraph({label("lblJJZZQK_3124", row.label), run(" "), mark("S_3125"), run(" "), mark("S_3126"),
                  run(" "), mark("S_3127")})
      .paragraph({label("lblJJZZQK_3128", "2001-05"), run(" "), mark("S_3129"), run(" "), mark("S_3130"),
                  run(" "), mark("S_3131")})
      .paragraph({bookmark("WP_8", ""), run("六、下一部分")});
  if (row.protect) b.protection(2, u"smpkel");
  file = folder / "form.docx";
  b.write(file);
  open_file();
  return doc;
}

bool JjzzDocument::open_template() {
  file = folder / "Kelvane.docx";
  fs::copy_file(FD_SPECIAL_TEMPLATE, file, fs::copy_options::overwrite_existing);
  open_file();
  return true;
}

void JjzzDocument::open_file() {
  file_bytes_at_open = read_file();
  doc = document::Application::instance().open(file);
  doc->add_observer([this](const document::DocumentEvent& e) {
    using K = document::DocumentEvent::Kind;
    std::string what;
    switch (e.kind) {
      case K::bookmark_written: what = "bookmark "; break;
      case K::caption_written: what = "caption "; break;
      case K::protected_: what = "protected"; break;
      case K::unprotected: what = "unprotected"; break;
      case K::saved: what = "saved"; break;
      default: what = "other "; break;
    }
    if (what.back() == ' ') what += text::to_utf8(e.name) + "=" + text::to_utf8(e.value);
    happened.push_back(what);
  });
  document::Application::instance().selection().remove_observer(selection_observer);
  selection_observer = document::Application::instance().selection().add_observer(
      [this](const text::Text& bookmark) { happened.push_back("goto " + text::to_utf8(bookmark)); });
}

automation::Ref<automation::Object> JjzzDocument::label(const char16_t* name) {
  return document::control_object(doc, name);
}

std::string JjzzDocument::read_file() const {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace dialogs_test
