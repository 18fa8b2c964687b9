#pragma once
// Making the pages takes LibreOffice a moment: a window says so meanwhile,
// with a 取消 button, for the final copy's PDF, printing and the print
// preview alike. The work runs on another thread; the window stays alive.

#include <QString>

#include "host/app/pdf_conversion.h"
#include "platform/office/libreoffice_printing.h"

class QWidget;

namespace host {

// Converts `docx` into a PDF inside `out_dir` while a progress window over
// `parent` says what is happening. Cancel stops LibreOffice (cancelled).
PdfResult convert_showing_progress(const QString& docx, const QString& out_dir, QWidget* parent,
                                   const QString& title);

// How the window makes the final copy's PDF: the job on another thread, a
// progress note "正在生成PDF……" over `parent` with 取消 meanwhile.
office::LibreOfficePrinting::Background in_background_with_progress(QWidget* parent);

}  // namespace host
