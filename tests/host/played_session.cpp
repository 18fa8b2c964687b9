/*
 * Plays scripted sessions in the formdesk program and checks what they leave behind. A run gets
 * its own folder with a form and an adjusted script; the program's output is parsed as the JSON
 * log, and the resulting record is what the checks read. One check follows the log's last step and
 * the files it names. The other takes the values typed in the script and held by the copy's
 * bookmarks, and compares how often they stand in the PDF and in a text export of the form, so it
 * needs LibreOffice and a finished final copy.
 */
#include "tests/host/played_session.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/pdf_text.h"

namespace host_test {

namespace fs = std::filesystem;
using json = nlohmann::json;
using fixtures::read_file;

const Played& play(const Session& s) {
  // The records last until the program ends, so the references handed out stay valid while further
  // sessions are played.
  static std::map<std::string, std::unique_ptr<Played>> played;
  auto& p = played[s.script + "|" + s.form + (s.libreoffice_saved ? "|saved" : "") + (s.in_writer ? "|writer" : "")];
  if (p) return *p;
  p = std::make_unique<Played>();
  p->form = p->folder.path() / (std::string(s.form) + ".docx");
  const fs::path form_template = fs::path(FD_BUILD_DIR) / "forms" / p->form.filename();
  // LibreOffice names its output after the input file, so the converted template lands at p->form,
  // just where the plain copy would.
  if (s.libreoffice_saved)
    fixtures::convert_with_libreoffice(p->folder.path() / "profile", form_template, "\"docx:MS Word 2007 XML\"",
                                       p->folder.path());
  else
    fs::copy_file(form_template, p->form);
  // The folder the applicant chooses: one beside the form, named in the
  // script by a relative path.
  fs::create_directory(p->folder.path() / "打印稿");
  // The script is changed in the record itself, so later checks read the very steps that were
  // played.
  p->script = json::parse(read_file(s.script));
  for (json& step : p->script.at("steps")) {
    if (!step.contains("user")) continue;
    for (json& action : step.at("user"))
      if (action.at("do") == "choose_folder") action["path"] = "打印稿";
  }
  const fs::path script = p->folder.path() / "session.json";
  { std::ofstream(script) << p->script.dump(); }
  const std::string args = "script '" + p->form.string() + "' '" + script.string() + "'";
  if (s.in_writer) {
    // Writer's profile and pipe live in a temporary folder: this one's.
    const fs::path tmp = p->folder.path() / "tmp";
    fs::create_directory(tmp);
    p->run = run_formdesk(p->folder, "TMPDIR=" + tmp.string(), args, FD_FORMDESK_WRITER);
  } else {
    p->run = run_formdesk(p->folder, "", args);
  }
  // Parsing empty output would throw; the log stays null instead, and p->run still tells how the
  // program ended.
  if (!p->run.out.empty()) p->log = json::parse(p->run.out);
  const std::string name = std::string(s.form) + "(" + s.applicant + ")";
  p->copy = p->folder.path() / "打印稿" / (name + ".docx");
  p->pdf = p->folder.path() / "打印稿" / (name + ".pdf");
  return *p;
}

std::vector<json> events_of(const json& step, const std::string& kind) {
  std::vector<json> out;
  for (const json& e : step.at("events"))
    if (e.value("event", "") == kind) out.push_back(e);
  return out;
}

std::vector<std::string> typed_values(const json& script) {
  std::vector<std::string> values;
  for (const json& step : script.at("steps")) {
    // A later entry for the same box overwrites the earlier one: "ab" and then "abc" within a step
    // yields only "abc". The map starts afresh with each step.
    std::map<std::string, std::string> last;
    for (const json& a : step.value("user", json::array()))
      if (a.at("do") == "type" && a.at("control") != "TextBox1") last[a.at("control")] = a.at("text");
    for (const auto& [control, text] : last) values.push_back(text);
    if (step.contains("fill")) {
      // A working copy, cut from the front at each line break. "a\n\nb" gives "a", "" and "b"; the
      // empty piece is kept here and dropped by the PDF check's length test.
      std::string text = step.at("text");
      for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
        values.push_back(text.substr(0, at));
      values.push_back(text);
    }
  }
  return values;
}

std::string plain(const document::Document& doc, const std::string& bookmark) {
  // Dropping single bytes is sound in UTF-8, where every byte of a multi-byte character is 0x80 or
  // above.
  std::string out;
  for (char c : text::to_utf8(doc.bookmark_text(text::from_utf8(bookmark))))
    if (c != '\r' && c != '\a') out += c;
  return out;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes behind each match, so overlapping ones count once: "aa" stands once in
  // "aaa". `part` must not be empty, or the search would never advance.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

void expect_final_copy_made(const Played& p) {
  const json& step = p.log.at("steps").back();
  SCOPED_TRACE(step.dump(2));
  ASSERT_EQ(step.value("action", ""), "生成打印稿");
  // Fatal, because the next line reads the first element.
  ASSERT_EQ(events_of(step, "folder").size(), 1u);
  EXPECT_EQ(events_of(step, "folder")[0].at("answer"), (p.folder.path() / "打印稿").string());
  ASSERT_EQ(events_of(step, "final_copy").size(), 1u);
  EXPECT_EQ(events_of(step, "final_copy")[0].at("document"), p.copy.string());
  const auto messages = events_of(step, "message");
  ASSERT_EQ(messages.size(), 1u);  // the print question alone
  EXPECT_EQ(messages[0].at("text"), "处理完成，请将生成的文件（" + p.copy.stem().string() + "）打印！现在打印吗？");
  EXPECT_EQ(messages[0].at("answer"), "no");
  EXPECT_TRUE(events_of(step, "print").empty());
  EXPECT_TRUE(fs::is_regular_file(p.copy));
  if (fixtures::have_libreoffice()) {
    EXPECT_EQ(events_of(step, "status").back().at("text"), "已另存为PDF：" + p.pdf.string());
    EXPECT_TRUE(fs::is_regular_file(p.pdf));
  }
  // The form, saved and closed by the final copy, is where the session goes on.
  EXPECT_EQ(step.at("now_on"), p.form.string());
  EXPECT_EQ(p.log.at("protection"), 2);
  EXPECT_EQ(p.log.at("saved"), true);
}

void expect_pdf_shows_every_value_once(const Played& p, const CopyValues& copy) {
  const std::string pdf = fixtures::pdf_text(p.pdf);
  ASSERT_FALSE(pdf.empty());
  // The form's own text sets the expected number, since a value may rightly stand in several
  // places.
  const fs::path out = p.folder.path() / "lo-count";
  fixtures::convert_with_libreoffice(p.folder.path() / "profile", p.form, "txt", out);
  const std::string form_lines = read_file(out / (p.form.stem().string() + ".txt"));
  const std::string form = fixtures::without_spaces(form_lines);
  ASSERT_FALSE(form.empty());

  std::set<std::string> values;
  for (const std::string& v : typed_values(p.script)) values.insert(fixtures::without_spaces(v));
  std::size_t ticks = 0;
  // Sizes are in bytes: a single Chinese character takes three and is left out here, two take six
  // and are checked.
  for (const auto& [name, value] : copy.bookmarks) {
    if (value == "√") ++ticks;
    // The picked codes and names, the periods: what a bookmark holds.
    else if (value.size() > 3 && name != "S_3003") values.insert(fixtures::without_spaces(value));
  }
  for (const std::string& v : values) {
    if (v.size() < 3) continue;  // a day or a month stands in dates and numbers everywhere
    // Equality alone would also hold if the value were missing from both texts.
    EXPECT_GE(count(pdf, v), 1u) << v;
    EXPECT_EQ(count(pdf, v), count(form, v)) << v;
  }
  // The entry marker stands in the instruction line alone.
  std::istringstream lines(form_lines);
  std::string line, instruction;
  while (std::getline(lines, line))
    if (line.find("填写说明") != std::string::npos) instruction = line;
  ASSERT_FALSE(instruction.empty()) << "the form has no instruction line";
  EXPECT_GE(count(instruction, "[录入修改]"), 1u);
  // A marker left anywhere else in the copy would push the PDF's count above that of the
  // instruction line.
  EXPECT_EQ(count(pdf, "[录入修改]"), count(instruction, "[录入修改]"));
  EXPECT_EQ(count(pdf, "√"), ticks);
  for (const char* box : {"☐", "☑", "☒", "□", "■"}) EXPECT_EQ(count(pdf, box), 0u) << box;
}

}  // namespace host_test
