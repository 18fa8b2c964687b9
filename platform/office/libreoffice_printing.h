#pragma once
// The host's printing, without Qt: LibreOffice (soffice --headless
// --convert-to pdf, with a profile of its own so a LibreOffice the user
// runs is left alone) writes the PDFs, and a print instance is the program
// `<print_program> print FILE` in a process of its own (formdesk print: the
// pages, Qt's print dialog, CUPS; it ends when its dialog closes).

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

 private:
  std::filesystem::path print_program_;
};

}  // namespace office
