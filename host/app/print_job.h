#pragma once
// Printing a form: LibreOffice turns the saved .docx into a PDF (a progress
// window says so meanwhile), a print dialog asks where it goes, and CUPS
// (lp) prints it. This runs in a process of its own (formdesk print FILE),
// so a slow conversion never blocks the window that shows the form.

#include <QString>
#include <QStringList>

#include "host/app/pdf_conversion.h"

class QWidget;

namespace host {

// The lp command line that prints `pdf` to `printer` (empty: the default
// printer), `copies` times, optionally only pages from..to (0 = all).
QStringList lp_arguments(const QString& pdf, const QString& printer, int copies, int from_page,
                         int to_page);

// Asks where the pages of `pdf` go (a print dialog over `parent`, titled
// with the form's `name`) and prints them with CUPS, or copies the PDF for
// "print to file". Returns the exit code; failures are shown to the user.
int print_pdf(const QString& pdf, const QString& name, QWidget* parent);

// formdesk print FILE: needs a QApplication. Returns the exit code; every
// failure is shown to the user in a message box and named on stderr.
int run_print(const QString& docx);

}  // namespace host
