#pragma once
// Printing for the final copy's tests: writes a small stand-in PDF (or
// fails with a reason of the test's choosing) and records what it was asked
// to do. The interop tests use LibreOffice itself instead.

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "platform/automation/error.h"
#include "platform/document/application.h"

namespace finalcopy_test {

class RecordingPrinting : public document::PrintService {
 public:
  RecordingPrinting() { document::Application::instance().set_print_service(this); }
  ~RecordingPrinting() override { document::Application::instance().set_print_service(nullptr); }

  void save_as_pdf(const std::filesystem::path& docx, const std::filesystem::path& pdf) override {
    pdfs.emplace_back(docx, pdf);
    if (pdf_fails) automation::raise(automation::error::file_error, *pdf_fails);
    std::ofstream(pdf) << "%PDF-1.4 stand-in";
  }
  void ready_to_print(const std::filesystem::path& docx) override { ready.push_back(docx); }
  void print(const std::filesystem::path& docx) override { printed.push_back(docx); }

  std::optional<text::Text> pdf_fails;
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> pdfs;
  std::vector<std::filesystem::path> ready;
  std::vector<std::filesystem::path> printed;
};

}  // namespace finalcopy_test
