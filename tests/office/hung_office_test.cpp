// A LibreOffice that never answers: the PDF fails with "LibreOffice 没有响应"
// within its time, 取消 ends the wait at once, and either way the office is
// killed with everything it started (its whole process group). The office
// here is a stand-in soffice, first in PATH, that starts a child and hangs.

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/automation/error.h"
#include "platform/office/pdf_maker.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The pids every start of the stand-in wrote.
std::vector<pid_t> pids_in(const fs::path& file) {
  std::vector<pid_t> pids;
  std::ifstream in(file);
  for (pid_t p; in >> p;) pids.push_back(p);
  return pids;
}

// Running: there, and not a zombie waiting for a parent to reap it.
bool any_alive(const std::vector<pid_t>& pids) {
  for (pid_t p : pids) {
    std::ifstream stat("/proc/" + std::to_string(p) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const std::size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z') return true;
  }
  return false;
}

class HungOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_CACHE_HOME", (folder.path() / "cache").c_str(), 1);
    fs::create_directories(folder.path() / "bin");
    const fs::path soffice = folder.path() / "bin" / "soffice";
    {
      std::ofstream(soffice) << "#!/bin/sh\nsleep 600 &\necho $$ $! >> '" << pids.string() << "'\nsleep 600\n";
    }
    fs::permissions(soffice, fs::perms::owner_all);
    ::setenv("PATH", ((folder.path() / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
    std::ofstream(form) << "PK";  // never read: the office hangs first
  }
  std::string make(std::chrono::milliseconds timeout, const std::atomic<bool>* cancelled = nullptr) {
    try {
      office::PdfMaker::instance().make_pdf(form, folder.path() / "form.pdf", timeout, cancelled);
    } catch (const automation::AutomationError& e) {
      return text::to_utf8(e.description());
    }
    return "made";
  }

  fixtures::ScratchDir folder;
  fs::path pids = folder.path() / "pids";
  fs::path form = folder.path() / "form.docx";
};

}  // namespace

TEST_F(HungOffice, ItIsKilledWithItsGroupWhenItsTimeIsUpAndWhenCancelled) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(make(4s), "LibreOffice 没有响应");
  EXPECT_LT(std::chrono::steady_clock::now() - start, 8s);
  // The warm office, started again once, then the one-shot conversion.
  const std::vector<pid_t> timed_out = pids_in(pids);
  EXPECT_EQ(timed_out.size(), 6u);
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(any_alive(timed_out));
  EXPECT_FALSE(fs::exists(folder.path() / "form.pdf"));

  fs::remove(pids);
  std::atomic<bool> cancelled = false;
  std::thread user([&] {
    std::this_thread::sleep_for(1s);
    cancelled = true;
  });
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(make(60s, &cancelled), "已取消");
  user.join();
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 3s);
  std::this_thread::sleep_for(200ms);
  const std::vector<pid_t> after_cancel = pids_in(pids);
  EXPECT_FALSE(after_cancel.empty());
  EXPECT_FALSE(any_alive(after_cancel));

  // Nothing is left in the cache folder but the office's lock and profile.
  for (const auto& entry : fs::directory_iterator(folder.path() / "cache" / "formdesk"))
    EXPECT_FALSE(entry.path().filename().string().starts_with("pdf-")) << entry.path();
}
