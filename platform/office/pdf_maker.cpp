#include "platform/office/pdf_maker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/automation/error.h"
#include "platform/office/child_process.h"
#include "platform/office/file_url.h"
#include "platform/office/work_folders.h"
#include "platform/ooxml/atomic_file.h"

namespace office {

namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

[[noreturn]] void fail(const std::string& why) { automation::raise(automation::error::file_error, why); }

constexpr const char* no_answer = "LibreOffice 没有响应";
constexpr const char* cancelled_text = "已取消";

// The archival PDF, as soffice --convert-to takes the filter's options (the
// bridge sets the same ones through UNO).
constexpr const char* pdf_filter =
    "pdf:writer_pdf_Export:{\"SelectPdfVersion\":{\"type\":\"long\",\"value\":\"2\"},"
    "\"EmbedStandardFonts\":{\"type\":\"boolean\",\"value\":\"true\"},"
    "\"UseTaggedPDF\":{\"type\":\"boolean\",\"value\":\"true\"},"
    "\"ExportFormFields\":{\"type\":\"boolean\",\"value\":\"false\"},"
    "\"ExportBookmarks\":{\"type\":\"boolean\",\"value\":\"false\"}}";

}  // namespace

PdfMaker& PdfMaker::instance() {
  static PdfMaker maker;
  return maker;
}

PdfMaker::~PdfMaker() {
  end();
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool PdfMaker::hold_warm_office(const fs::path& soffice) {
  if (warm_) return true;
  if (lock_tried_ && lock_fd_ < 0) return false;
  // A machine short of memory (and the window's own tests) can do without
  // an office kept running: every PDF is then a one-shot conversion.
  if (const char* warm = std::getenv("FORMDESK_WARM_OFFICE"); warm && std::string_view(warm) == "0") return false;
  lock_tried_ = true;
  try {
    const fs::path folder = cache_folder();
    lock_fd_ = ::open((folder / "office.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_fd_ < 0) return false;
    if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
      ::close(lock_fd_);
      lock_fd_ = -1;
      return false;
    }
    warm_ = std::make_unique<WarmOffice>(soffice, folder / "office-profile");
    return true;
  } catch (const automation::AutomationError&) {
    return false;
  }
}

void PdfMaker::clean_up_once() {
  if (cleaned_up_) return;
  cleaned_up_ = true;
  remove_stale_work_folders();
}

void PdfMaker::warm_up() {
  try {
    std::lock_guard lock(mutex_);
    clean_up_once();
    const fs::path soffice = find_program("soffice");
    if (soffice.empty()) return;
    if (!given_up_ && hold_warm_office(soffice)) warm_->start();
  } catch (const automation::AutomationError&) {
    // The first PDF says why.
  }
}

void PdfMaker::end() {
  std::lock_guard lock(mutex_);
  if (warm_) warm_->stop();
}

WarmOffice* PdfMaker::warm_office() { return warm_.get(); }

bool PdfMaker::convert_warm(const fs::path& in, const fs::path& out, steady_clock::time_point deadline,
                            milliseconds timeout, const std::atomic<bool>* cancelled) {
  // Each try gets a part of the time, so a hung office leaves room for the
  // next try and for the one-shot conversion.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto limit = std::min(deadline, steady_clock::now() + timeout / 4);
    const WarmOffice::Answer answer = warm_->convert(in, out, limit, cancelled);
    switch (answer.outcome) {
      case WarmOffice::Outcome::done: return true;
      case WarmOffice::Outcome::cancelled: fail(cancelled_text);
      case WarmOffice::Outcome::timed_out:
        if (steady_clock::now() >= deadline) fail(no_answer);
        break;
      case WarmOffice::Outcome::failed:
        // It answered: the office is fine, the one-shot conversion says why.
        if (warm_->running()) return false;
        break;
    }
  }
  given_up_ = true;  // it hung or crashed twice: one-shot conversions from now on
  return false;
}

void PdfMaker::make_pdf(const fs::path& docx, const fs::path& pdf, milliseconds timeout,
                        const std::atomic<bool>* cancelled) {
  if (!fs::is_regular_file(docx)) fail("找不到文件 " + docx.string());
  const fs::path soffice = find_program("soffice");
  if (soffice.empty()) fail("没有安装 LibreOffice（找不到 soffice），不能把文档转换为 PDF");
  const auto deadline = steady_clock::now() + timeout;

  std::lock_guard lock(mutex_);
  clean_up_once();
  const WorkFolder work;
  const fs::path in = work.path() / "copy.docx";
  std::error_code ec;
  if (!fs::copy_file(docx, in, ec)) fail("不能复制文件 " + docx.string() + "：" + ec.message());

  fs::path made = work.path() / "copy.pdf";
  if (given_up_ || !hold_warm_office(soffice) || !convert_warm(in, made, deadline, timeout, cancelled)) {
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now());
    if (left <= 0ms) fail(no_answer);
    const fs::path out = work.path() / "out";
    const Finished run = run_and_wait(soffice,
                                      {"-env:UserInstallation=" + file_url(work.path() / "profile"), "--headless",
                                       "--convert-to", pdf_filter, "--outdir", out.string(), in.string()},
                                      left, cancelled);
    if (!run.started) fail("LibreOffice 没有启动（" + run.output + "）");
    if (run.cancelled) fail(cancelled_text);
    if (run.timed_out) fail(no_answer);
    made = out / "copy.pdf";
    if (run.exit_code != 0 || !fs::is_regular_file(made)) {
      std::string output = run.output;
      while (!output.empty() && (output.back() == '\n' || output.back() == ' ')) output.pop_back();
      fail("LibreOffice 没能把文档转换为 PDF" + (output.empty() ? std::string() : "（" + output + "）"));
    }
  }
  if (!fs::is_regular_file(made)) fail("LibreOffice 没能把文档转换为 PDF");
  ooxml::copy_file_atomically(made, pdf);
}

}  // namespace office
