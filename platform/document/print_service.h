#pragma once
// What the word processor does with a finished document beyond editing it:
// a second instance of its own that opens the file and shows the print
// dialog, and a PDF of the file. The host installs one for the process
// (Application::set_print_service), as it installs the dialogs' toolkit, so
// the edition libraries print the way the host prints: the desktop program
// and `formdesk script` each install theirs (platform/office has the one
// that runs LibreOffice and `formdesk print`).

#include <filesystem>

namespace document {

class PrintService {
 public:
  virtual ~PrintService() = default;

  // Writes a PDF of the saved document `docx` to `pdf`, replacing a file of
  // that name only once the PDF is complete. A failure raises an
  // AutomationError whose description says why, for the user.
  virtual void save_as_pdf(const std::filesystem::path& docx, const std::filesystem::path& pdf) = 0;

  // A finished document at `docx` (saved and closed) is ready to be printed:
  // the host may show it.
  virtual void ready_to_print(const std::filesystem::path& docx) = 0;

  // Opens `docx` in a print instance of its own that shows the print dialog
  // and ends when that dialog closes. Returns once the instance has started;
  // a failure to start raises an AutomationError.
  virtual void print(const std::filesystem::path& docx) = 0;
};

}  // namespace document
