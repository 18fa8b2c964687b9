// The archival PDF as the applicant's reader gets it: PDF/A-2b with its
// title, every font embedded and Chinese, made from a file whose name the
// locale cannot spell; the warm office that makes it reused, started again
// after it is killed, and a hung office killed with its whole group.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/automation/error.h"
#include "platform/document/document.h"
#include "platform/office/child_process.h"
#include "platform/office/pdf_maker.h"
#include "platform/office/warm_office.h"
#include "platform/office/work_folders.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// What `command` printed, and whether it exited 0.
std::pair<bool, std::string> run(const std::string& command) {
  const office::Finished f = office::run_and_wait("/bin/sh", {"-c", command}, 60s);
  return {f.exit_code == 0, f.output};
}

// Whether any process of this machine was started with `word` in its command
// line. Read with plain read(2): a process may end while it is read, and the
// streams' read error would then throw.
bool some_process_names(const std::string& word) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const int fd = ::open((entry.path() / "cmdline").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    std::string cmdline;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) cmdline.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    if (cmdline.find(word) != std::string::npos) return true;
  }
  return false;
}

// Each test has a cache folder of its own, set before the process's office
// starts; LANG names a locale this machine does not have.
class PdfMaker : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static fixtures::ScratchDir cache;
    ::setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    ::setenv("LANG", "zh_CN.UTF-8", 1);
    ::setenv("LC_ALL", "zh_CN.UTF-8", 1);
  }
  void SetUp() override {
    if (office::find_program("soffice").empty()) GTEST_SKIP() << "LibreOffice is not installed";
    form = folder.path() / "申请书（林书远）.docx";
    fs::copy_file(fs::path(FD_BUILD_DIR) / "forms" / "Kelvane.docx", form);
    // Without its check boxes, as the final copy is: their box glyph comes
    // from whatever face has one.
    auto doc = document::Document::open(form);
    for (const text::Text& name : doc->control_names())
      if (doc->control_kind(name) == document::ControlKind::checkbox) doc->remove_control(name);
    doc->save();
    doc->close();
  }
  fs::path make(const std::string& name) {
    const fs::path pdf = folder.path() / name;
    office::PdfMaker::instance().make_pdf(form, pdf, 120s);
    return pdf;
  }

  fixtures::ScratchDir folder;
  fs::path form;
};

}  // namespace

TEST_F(PdfMaker, ThePdfIsArchivalWithEveryFontEmbeddedAndChineseWhateverTheLocale) {
  ASSERT_NE(run("locale -a | grep -qi '^zh_CN.utf-\\?8$'").first, true) << "the test wants zh_CN missing";
  const fs::path pdf = make("申请书（林书远）.pdf");
  ASSERT_TRUE(fs::is_regular_file(pdf));

  const auto [meta_ok, meta] = run("pdfinfo -meta '" + pdf.string() + "'");
  ASSERT_TRUE(meta_ok) << meta;
  EXPECT_NE(meta.find("<pdfaid:part>2</pdfaid:part>"), std::string::npos) << meta;
  EXPECT_NE(meta.find("<pdfaid:conformance>B</pdfaid:conformance>"), std::string::npos) << meta;
  EXPECT_NE(meta.find("<rdf:li xml:lang=\"x-default\">Zelkar博士后科学基金特别资助申请书</rdf:li>"), std::string::npos)
      << meta;
  const auto [lang_ok, lang] = run("qpdf --qdf --object-streams=disable '" + pdf.string() + "' - | grep -a /Lang");
  EXPECT_NE(lang.find("/Lang (zh-CN)"), std::string::npos) << lang;

  const auto [check_ok, check] = run("qpdf --check '" + pdf.string() + "'");
  EXPECT_TRUE(check_ok) << check;

  // Every face embedded and one of the two the templates name (LibreOffice
  // names each face of the Noto CJK collection after the collection's
  // shared outlines, "...CJKjp..."; the language zh-CN picks their mainland
  // forms).
  const auto [fonts_ok, fonts] = run("pdffonts '" + pdf.string() + "' | tail -n +3");
  ASSERT_TRUE(fonts_ok) << fonts;
  std::istringstream lines(fonts);
  int faces = 0;
  for (std::string line; std::getline(lines, line); ++faces) {
    std::istringstream fields(line);
    std::string name, type, a, b, emb;
    fields >> name;
    const bool chinese = name.find("NotoSerifCJK") != std::string::npos || name.find("NotoSansCJK") != std::string::npos;
    EXPECT_TRUE(chinese) << line;
    EXPECT_NE(line.find(" yes yes "), std::string::npos) << "not embedded: " << line;
  }
  EXPECT_GT(faces, 0);
}

TEST_F(PdfMaker, TheWarmOfficeIsReusedAndStartedAgainAfterItIsKilled) {
  const fs::path first = make("1.pdf");
  office::WarmOffice* warm = office::PdfMaker::instance().warm_office();
  ASSERT_NE(warm, nullptr);
  const int starts = warm->starts();
  const pid_t group = warm->group();
  ASSERT_GT(group, 0);
  make("2.pdf");
  EXPECT_EQ(warm->starts(), starts);  // the same office made both
  EXPECT_EQ(warm->group(), group);

  ::kill(-group, SIGKILL);
  const fs::path third = make("3.pdf");
  EXPECT_TRUE(fs::is_regular_file(third));
  EXPECT_EQ(warm->starts(), starts + 1);
  EXPECT_NE(warm->group(), group);
  EXPECT_TRUE(fs::is_regular_file(first));
}

TEST_F(PdfMaker, NoWorkFolderIsLeftAndThoseOfEndedProcessesAreRemoved) {
  const fs::path cache = fs::path(std::getenv("XDG_CACHE_HOME")) / "formdesk";
  make("a.pdf");
  for (const auto& entry : fs::directory_iterator(cache))
    EXPECT_FALSE(entry.path().filename().string().starts_with("pdf-")) << entry.path();
  // One a killed formdesk left: its process is gone.
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  int status;
  ::waitpid(gone, &status, 0);
  fs::create_directories(cache / ("pdf-" + std::to_string(gone) + "-AbCdEf") / "profile");
  const fs::path mine = cache / ("pdf-" + std::to_string(::getpid()) + "-XyZxYz");
  fs::create_directories(mine);
  office::remove_stale_work_folders();
  EXPECT_FALSE(fs::exists(cache / ("pdf-" + std::to_string(gone) + "-AbCdEf")));
  EXPECT_TRUE(fs::exists(mine));
  fs::remove(mine);
}

// A formdesk that ends without a word (no destructors run) while its office
// still starts, or just as it is ready: the office goes with it.
TEST_F(PdfMaker, TheWarmOfficeEndsWithAProcessThatEndsAbruptlyWhileItStarts) {
  for (const int after_ms : {0, 400, 900, 1500, 2500}) {
    SCOPED_TRACE(after_ms);
    const fixtures::ScratchDir profile_folder;
    const fs::path profile = profile_folder.path() / "office-profile";
    const pid_t formdesk = ::fork();
    if (formdesk == 0) {
      // Never back into the test runner: this process only starts the office and goes.
      try {
        office::WarmOffice warm(office::find_program("soffice"), profile);
        warm.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(after_ms));
      } catch (...) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(formdesk, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the office could not be started: " << status;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (some_process_names(profile.string()) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(some_process_names(profile.string())) << "an office outlived the process that started it";
  }
}

// Told to keep no office running, it makes the PDF all the same, one-shot.
TEST_F(PdfMaker, WithoutAWarmOfficeEveryPdfIsOneShot) {
  ::setenv("FORMDESK_WARM_OFFICE", "0", 1);
  office::PdfMaker::instance().warm_up();
  const fs::path pdf = make("one-shot.pdf");
  ::unsetenv("FORMDESK_WARM_OFFICE");
  EXPECT_TRUE(fs::is_regular_file(pdf));
  EXPECT_EQ(office::PdfMaker::instance().warm_office(), nullptr);
}
