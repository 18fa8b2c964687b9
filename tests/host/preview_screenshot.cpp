// Draws the print preview of a form into a PNG, as 打印预览 shows it:
//   xvfb-run -a preview_screenshot FORM.docx docs/images/print-preview.png
// LibreOffice makes the pages exactly as for printing.

#include <iostream>

#include <QApplication>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTimer>

#include "host/app/page_preview.h"
#include "host/app/pdf_conversion.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: preview_screenshot FORM.docx OUTPUT.png\n";
    return 2;
  }
  QApplication app(argc, argv);
  QTemporaryDir work;
  const host::PdfResult made = host::convert_to_pdf(QString::fromLocal8Bit(argv[1]), work.path());
  if (made.pdf.isEmpty()) {
    std::cerr << "preview_screenshot: " << made.error.toStdString() << "\n";
    return 1;
  }
  const QString name = QFileInfo(QString::fromLocal8Bit(argv[1])).fileName();
  host::PagePreview preview(made.pdf, QStringLiteral("打印预览 - %1").arg(name), name);
  preview.resize(820, 1000);
  preview.show();
  int status = 1;
  QTimer::singleShot(500, [&] {
    status = preview.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    app.quit();
  });
  app.exec();
  return status;
}
