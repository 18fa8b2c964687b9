#pragma once
// Making the archival PDF of a saved .docx, for the final copy, printing and
// the print preview alike: PDF/A-2b, every font embedded, the document's
// title and language in its metadata.
//
// The document is converted as a copy with a plain ASCII name in a work
// folder of our own (work_folders.h): LibreOffice cannot load a file whose
// name the locale cannot spell, and a locale may be named that is not
// installed. The PDF then replaces `pdf` in one rename.
//
// The warm office (warm_office.h) does the work when this process holds the
// user's one (the first formdesk of a user takes it; the lock is a file
// beside its profile). One that crashes or hangs is killed and started once
// more; when that fails too, or another formdesk holds the user's office, a
// one-shot `soffice --convert-to` in its own process group makes the PDF.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/office/warm_office.h"

namespace office {

class PdfMaker {
 public:
  // The process's one; ended (its office with it) when the process ends.
  static PdfMaker& instance();
  ~PdfMaker();

  // Starts the warm office in the background, if this process may hold it,
  // and removes the work folders killed processes left behind. Never raises.
  void warm_up();

  // Writes `pdf` from `docx` within `timeout`, or until `cancelled` turns
  // true. Raises an AutomationError that says why not: "LibreOffice 没有响应"
  // after the timeout, "已取消" when cancelled; `pdf` is then untouched.
  void make_pdf(const std::filesystem::path& docx, const std::filesystem::path& pdf,
                std::chrono::milliseconds timeout, const std::atomic<bool>* cancelled = nullptr);

  // Ends the warm office, if it runs.
  void end();

  // The warm office this process holds, or nullptr (for tests and the
  // benchmark).
  WarmOffice* warm_office();

 private:
  PdfMaker() = default;
  // The work folders killed processes left behind go, once per process.
  void clean_up_once();
  // Takes the user's office when no other process holds it.
  bool hold_warm_office(const std::filesystem::path& soffice);
  bool convert_warm(const std::filesystem::path& in, const std::filesystem::path& out,
                    std::chrono::steady_clock::time_point deadline, std::chrono::milliseconds timeout,
                    const std::atomic<bool>* cancelled);

  std::mutex mutex_;
  int lock_fd_ = -1;
  bool lock_tried_ = false;
  bool given_up_ = false;
  bool cleaned_up_ = false;
  std::unique_ptr<WarmOffice> warm_;
};

}  // namespace office
