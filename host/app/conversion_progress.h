#pragma once
// Making the pages takes LibreOffice a few seconds: a window says so
// meanwhile, with a Cancel button, for printing and the print preview alike.

#include <QString>

#include "host/app/pdf_conversion.h"

class QWidget;

namespace host {

// Converts `docx` into a PDF inside `out_dir` while a progress window over
// `parent` says what is happening. Cancel stops LibreOffice (cancelled).
PdfResult convert_showing_progress(const QString& docx, const QString& out_dir, QWidget* parent,
                                   const QString& title);

}  // namespace host
