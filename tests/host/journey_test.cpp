// The whole journey of each edition, as an applicant makes it: formdesk
// plays docs/journey-<edition>.json on a fresh copy of the template, with
// the edition library found through the class registry of a scratch user.
// Every area of the form is filled through its dialog, the check answers
// True, and the final copy goes into a folder the applicant chooses, with
// its PDF, not printed. The log shows every dialog opened and committed;
// the copy holds every value as plain text, protected for comments only;
// LibreOffice shows every typed value, in the copy's PDF and in the filled
// form itself, and the codes the template hides stay out of print. Each
// journey is also played on its template as LibreOffice saves it (the
// applicant opened it there once): the form is repaired on open and ends
// the same, value for value. And each journey is played in LibreOffice
// Writer (formdesk-writer: every document held by a headless Writer it
// starts and ends), with the same values expected of it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "host/bindings/runner.h"
#include "platform/document/application.h"
#include "platform/document/document.h"
#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/pdf_text.h"
#include "tests/fixtures/sample_settings.h"
#include "tests/host/played_session.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using fixtures::read_file;
using host_test::count;
using host_test::events_of;
using host_test::plain;
using host_test::Played;
using host_test::typed_values;

struct Edition {
  const char* form;      // Kelvane
  const char* script;    // journey-special.json
  const char* settings;  // the sample settings the library was built with
  const char* applicant;  // the copy is named Form(applicant-number)
  host_test::CopyValues (*copy_values)();
  std::vector<const char*> printed_once;  // beside hidden codes, as printed (no spaces)
  bool libreoffice_saved = false;  // the template went through LibreOffice first
  bool in_writer = false;          // played by formdesk-writer
  std::string key() const {
    return std::string(form) + (libreoffice_saved ? "_LibreOfficeSaved" : "") + (in_writer ? "_Writer" : "");
  }
  friend void PrintTo(const Edition& e, std::ostream* os) { *os << e.key(); }
};

const std::vector<const char*> special_printed = {"性别男", "民族汉族", "（）基础研究（√）应用基础（）技术开发",
                                                  "项目来源（√）Zelkar面上资助项目（√）国家自然科学基金项目（）863"};
const std::vector<const char*> general_printed = {"性别女"};

// One journey per edition, played once for all the tests of that edition.
const Played& play(const Edition& e) {
  return host_test::play(
      {e.form, std::string(FD_DOCS_DIR) + "/" + e.script, e.applicant, e.libreoffice_saved, e.in_writer});
}

// The processes still running (zombies aside) whose command line names
// `part`: the office of a formdesk whose cache folder that is.
std::vector<std::string> running_with(const std::string& part) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    std::string stat = read_file(entry.path() / "stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') continue;
    std::string command = read_file(entry.path() / "cmdline");
    for (char& c : command)
      if (c == '\0') c = ' ';
    if (command.find(part) != std::string::npos) found.push_back(pid + ": " + command);
  }
  return found;
}

class Journey : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    if (GetParam().libreoffice_saved && !fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
    const Played& p = play(GetParam());
    ASSERT_FALSE(p.log.is_null()) << p.run.err;
  }
  void TearDown() override { document::Application::instance().close_all(); }
  const Played& played() { return play(GetParam()); }
};

TEST_P(Journey, EveryAreaIsFilledThroughItsDialogAndTheCheckPasses) {
  const Played& p = played();
  SCOPED_TRACE(p.log.dump(2));
  EXPECT_EQ(p.run.code, 0) << p.run.err;
  EXPECT_EQ(p.log.at("failed_steps"), 0);

  // The script reaches every area the template binds, and types into every
  // free-text area.
  auto form_template = document::Document::open(fs::path(FD_BUILD_DIR) / "forms" / p.form.filename());
  std::set<std::string> bound, clicked, areas, filled;
  for (const bindings::Binding& b : bindings::read_document_bindings(*form_template).bindings)
    bound.insert(text::to_utf8(b.control));
  for (const text::Text& name : form_template->control_names())
    if (name.starts_with(u"area_")) areas.insert(text::to_utf8(name.substr(5)));
  for (const json& step : p.log.at("steps")) {
    if (step.contains("click")) clicked.insert(step.at("click"));
    if (step.contains("fill")) filled.insert(step.at("fill"));
  }
  EXPECT_EQ(clicked, bound);
  EXPECT_EQ(filled, areas);

  for (const json& step : p.log.at("steps")) {
    SCOPED_TRACE(step.dump());
    EXPECT_FALSE(step.contains("unused_user_actions"));
    EXPECT_TRUE(events_of(step, "script_error").empty());
    // Every dialog (the picker included) closes by its own button, never
    // left to the script's close box.
    const auto shown = events_of(step, "form_shown"), closed = events_of(step, "form_closed");
    EXPECT_EQ(shown.size(), closed.size());
    for (const json& c : closed) EXPECT_EQ(c.at("how"), "code");
    if (!step.contains("click")) continue;
    const std::string member = step.at("calls").back().at("call");
    ASSERT_FALSE(shown.empty());
    // A section dialog commits: it saves the form.
    if (member.ends_with(".ShowForm_Basic")) EXPECT_EQ(shown[0].at("form"), "Basic_Info");
    else EXPECT_EQ(events_of(step, "saved").size(), 1u);
  }

  auto form = document::Document::open(p.form);
  for (const text::Text& name : form->control_names()) {
    if (form->control_kind(name) != document::ControlKind::label) continue;
    EXPECT_EQ(form->control_caption(name).find(u"[录入修改]"), text::Text::npos) << text::to_utf8(name);
  }

  const json& check = p.log.at("steps")[p.log.at("steps").size() - 2];
  ASSERT_EQ(check.value("action", ""), "检查");
  EXPECT_EQ(check.at("calls")[0].at("result"), true);
  EXPECT_TRUE(events_of(check, "message").empty());
}

TEST_P(Journey, TheFinalCopyIsMadeWithItsPdfAndNotPrinted) { host_test::expect_final_copy_made(played()); }

TEST_P(Journey, TheCopyHoldsEveryValueAsPlainTextProtectedForCommentsOnly) {
  const Played& p = played();
  auto copy = document::Document::open(p.copy);
  EXPECT_EQ(copy->protection_type(), document::allow_only_comments);
  host_test::CopyValues expected = GetParam().copy_values();
  expected.set("SBM", fixtures::sample_setting(GetParam().settings, "completion_code")).set("JCH", "");
  // The table names every value bookmark of the form, and each holds its value.
  std::set<std::string> value_bookmarks, listed;
  for (const text::Text& name : copy->bookmark_names())
    if (!name.starts_with(u"WP_")) value_bookmarks.insert(text::to_utf8(name));
  for (const auto& [name, value] : expected.bookmarks) {
    listed.insert(name);
    EXPECT_EQ(plain(*copy, name), value) << name;
  }
  EXPECT_EQ(listed, value_bookmarks);
  for (const std::string& name : value_bookmarks)
    EXPECT_EQ(plain(*copy, name).find("[录入修改]"), std::string::npos) << name;
}

TEST_P(Journey, LibreOfficeShowsEveryTypedValueInTheCopysPdfAndInTheForm) {
  if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  const Played& p = played();
  const std::string pdf = fixtures::pdf_text(p.pdf);
  ASSERT_FALSE(pdf.empty());
  const fs::path out = p.folder.path() / "lo";
  fixtures::convert_with_libreoffice(p.folder.path() / "profile", p.form, "txt", out);
  const std::string form = fixtures::without_spaces(read_file(out / (p.form.stem().string() + ".txt")));
  ASSERT_FALSE(form.empty());
  for (const std::string& value : typed_values(p.script)) {
    EXPECT_NE(pdf.find(fixtures::without_spaces(value)), std::string::npos) << "the PDF lacks " << value;
    EXPECT_NE(form.find(fixtures::without_spaces(value)), std::string::npos) << "the form lacks " << value;
  }
  EXPECT_EQ(pdf.find("您现在不能正常操作此文档"), std::string::npos);  // JCH was emptied
}

// What the funding body reads: every value once (as often as the filled
// form shows it), an empty cell for a row never filled, "√" beside each
// ticked answer and no box.
TEST_P(Journey, TheCopysPdfShowsEveryValueAsOftenAsTheFormAndNoEntryMarkerOrBox) {
  if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  host_test::expect_pdf_shows_every_value_once(played(), GetParam().copy_values());
}

TEST_P(Journey, NoOfficeIsLeftRunningWhenFormdeskEnds) {
  const Played& p = played();
  EXPECT_EQ(running_with((p.folder.path() / "cache").string()), std::vector<std::string>{});
  EXPECT_EQ(running_with((p.folder.path() / "tmp").string()), std::vector<std::string>{});  // Writer
}

// The codes the template hides (the sex's, the ethnic group's, the boxes'
// 0 and 1 beside their ticks) stay hidden in the copy and out of its PDF,
// also when LibreOffice had dropped what hid them.
TEST_P(Journey, TheCodesTheTemplateHidesStayOutOfPrint) {
  const Played& p = played();
  auto form_template = document::Document::open(fs::path(FD_BUILD_DIR) / "forms" / p.form.filename());
  auto copy = document::Document::open(p.copy);
  std::vector<text::Text> hidden;
  for (const text::Text& name : form_template->bookmark_names())
    if (form_template->bookmark_hidden(name)) hidden.push_back(name);
  ASSERT_FALSE(hidden.empty());
  for (const text::Text& name : hidden) {
    if (!copy->has_bookmark(name) || plain(*copy, text::to_utf8(name)).empty()) continue;
    EXPECT_TRUE(copy->bookmark_hidden(name)) << text::to_utf8(name);
  }
  if (!fixtures::have_libreoffice()) return;
  const std::string pdf = fixtures::pdf_text(p.pdf);
  ASSERT_FALSE(pdf.empty());
  for (const char* printed : GetParam().printed_once)
    EXPECT_EQ(fixtures::occurrences(pdf, printed), 1u) << printed;
  for (const char* leak : {"1男", "2女", "1汉族", "（0）", "（1√）", "（1）"})
    EXPECT_EQ(fixtures::occurrences(pdf, leak), 0u) << leak;
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, Journey,
    ::testing::Values(Edition{"Kelvane", "journey-special.json", FD_SPECIAL_SETTINGS, "林书远-47291",
                              host_test::special_journey_copy, special_printed},
                      Edition{"Tavrin", "journey-general.json", FD_GENERAL_SETTINGS, "苏静怡-58306",
                              host_test::general_journey_copy, general_printed},
                      Edition{"Kelvane", "journey-special.json", FD_SPECIAL_SETTINGS, "林书远-47291",
                              host_test::special_journey_copy, special_printed, true},
                      Edition{"Tavrin", "journey-general.json", FD_GENERAL_SETTINGS, "苏静怡-58306",
                              host_test::general_journey_copy, general_printed, true},
                      Edition{"Kelvane", "journey-special.json", FD_SPECIAL_SETTINGS, "林书远-47291",
                              host_test::special_journey_copy, special_printed, false, true},
                      Edition{"Tavrin", "journey-general.json", FD_GENERAL_SETTINGS, "苏静怡-58306",
                              host_test::general_journey_copy, general_printed, false, true}),
    [](const auto& info) { return info.param.key(); });

}  // namespace

// The window starts the office in the background, with the user's cache
// folder for its profile; killed with SIGTERM, it leaves no office behind.
namespace {

// Waits until an office whose command line names `marker` runs (seen once
// is enough: a first start with a new profile ends soffice.bin and starts
// it again, so it can be gone for a moment), ends `child` with `signal`,
// and expects no office of that marker left within ten seconds.
void expect_no_office_left_when_killed(pid_t child, const std::string& marker, int signal) {
  auto office_up = [&] {
    for (const std::string& p : running_with(marker))
      if (p.find("soffice.bin") != std::string::npos) return true;
    return false;
  };
  bool seen = false;
  const auto start = std::chrono::steady_clock::now();
  while (!(seen = office_up()) && std::chrono::steady_clock::now() - start < std::chrono::seconds(30))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(seen) << "no office was started";
  ::kill(child, signal);
  int status = 0;
  ::waitpid(child, &status, 0);
  const auto ended = std::chrono::steady_clock::now();
  while (!running_with(marker).empty() && std::chrono::steady_clock::now() - ended < std::chrono::seconds(10))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(running_with(marker), std::vector<std::string>{});
}

}  // namespace

// The window starts the office in the background, with the user's cache
// folder for its profile; killed with SIGTERM, it leaves no office behind.
TEST(WarmOffice, NoOfficeIsLeftRunningWhenTheWindowIsTerminated) {
  if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "Kelvane.docx";
  fs::copy_file(fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx", form);
  const std::string cache = (folder.path() / "cache").string();
  const pid_t window = ::fork();
  if (window == 0) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
      ::setenv(xdg, (folder.path() / xdg).c_str(), 1);
    ::execl(FD_FORMDESK, FD_FORMDESK, form.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  expect_no_office_left_when_killed(window, cache, SIGTERM);
}

// formdesk-writer killed outright in the middle of a journey (no chance to
// end its Writer in order) leaves no Writer behind.
TEST(WriterHost, NoWriterIsLeftRunningWhenItsHostIsKilled) {
  fixtures::ScratchDir folder;
  const fs::path form = folder.path() / "Kelvane.docx", tmp = folder.path() / "tmp";
  fs::copy_file(fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx", form);
  fs::create_directory(tmp);
  const pid_t host = ::fork();
  if (host == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    for (const char* xdg : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"})
      ::setenv(xdg, (folder.path() / xdg).c_str(), 1);
    const std::string script = std::string(FD_DOCS_DIR) + "/journey-special.json";
    ::execl(FD_FORMDESK_WRITER, FD_FORMDESK_WRITER, "script", form.c_str(), script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  expect_no_office_left_when_killed(host, tmp.string(), SIGKILL);
}
