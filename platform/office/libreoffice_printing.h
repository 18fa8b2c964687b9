#pragma once
// The host's printing, without Qt: LibreOffice writes the PDFs (pdf_maker.h:
// archival PDFs from the warm office, or a one-shot soffice), and a print
// instance is the program `<print_program> print FILE` in a process of its
// own (formdesk print: the pages, Qt's print dialog, CUPS; it ends when its
// dialog closes).

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>

#include "platform/document/print_service.h"

namespace office {

class LibreOfficePrinting : public document::PrintService {
 public:
  explicit LibreOfficePrinting(std::filesystem::path print_program);

  void save_as_pdf(const std::filesystem::path& docx, const std::filesystem::path& pdf) override;
  // Calls on_ready, if set.
  void ready_to_print(const std::filesystem::path& docx) override;
  void print(const std::filesystem::path& docx) override;

  std::function<void(const std::filesystem::path& docx)> on_ready;
  std::chrono::milliseconds conversion_timeout{180000};

  // How a host keeps its window alive while a PDF is made: it runs `job`
  // (on another thread), shows a progress note whose 取消 calls `cancel`,
  // and returns when the job has ended, passing on what it raised. Without
  // one the job runs right here.
  using Background = std::function<void(const std::function<void()>& job, const std::function<void()>& cancel)>;
  Background in_background;

 private:
  std::filesystem::path print_program_;
};

}  // namespace office
