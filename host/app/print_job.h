#pragma once
// Printing a form: LibreOffice turns the saved .docx into a PDF, a print
// dialog asks where it goes, and CUPS (lp) prints it. This runs in a process
// of its own (formdesk print FILE), so a slow conversion never blocks the
// window that shows the form.

#include <QString>
#include <QStringList>

namespace host {

struct PdfResult {
  QString pdf;    // the PDF written, empty on failure
  QString error;  // why not, for the user
};

// Converts `docx` into a PDF inside `out_dir` with soffice --headless.
PdfResult convert_to_pdf(const QString& docx, const QString& out_dir);

// The lp command line that prints `pdf` to `printer` (empty: the default
// printer), `copies` times, optionally only pages from..to (0 = all).
QStringList lp_arguments(const QString& pdf, const QString& printer, int copies, int from_page,
                         int to_page);

// formdesk print FILE: needs a QApplication. Returns the exit code; every
// failure is shown to the user in a message box and named on stderr.
int run_print(const QString& docx);

}  // namespace host
