#include "platform/office/libreoffice_printing.h"

#include "platform/office/child_process.h"
#include "platform/office/pdf_maker.h"

namespace office {

namespace fs = std::filesystem;

LibreOfficePrinting::LibreOfficePrinting(fs::path print_program) : print_program_(std::move(print_program)) {}

void LibreOfficePrinting::save_as_pdf(const fs::path& docx, const fs::path& pdf) {
  std::atomic<bool> cancelled = false;
  const auto job = [&] { PdfMaker::instance().make_pdf(docx, pdf, conversion_timeout, &cancelled); };
  if (in_background) in_background(job, [&] { cancelled = true; });
  else job();
}

void LibreOfficePrinting::ready_to_print(const fs::path& docx) {
  if (on_ready) on_ready(docx);
}

void LibreOfficePrinting::print(const fs::path& docx) { start_detached(print_program_, {"print", docx.string()}); }

}  // namespace office
