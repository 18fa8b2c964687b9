#include "host/app/conversion_progress.h"

#include <QProgressDialog>

namespace host {

PdfResult convert_showing_progress(const QString& docx, const QString& out_dir, QWidget* parent,
                                   const QString& title) {
  QProgressDialog progress(QStringLiteral("正在用 LibreOffice 排版页面，请稍候…"), QStringLiteral("取消"), 0, 0, parent);
  progress.setObjectName(QStringLiteral("conversion_progress"));
  progress.setWindowTitle(title);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);  // at once: the user sees why nothing else happens
  progress.setAutoReset(false);
  progress.setAutoClose(false);

  PdfConversion conversion;
  QObject::connect(&progress, &QProgressDialog::canceled, &conversion, &PdfConversion::cancel);
  progress.show();
  conversion.start(docx, out_dir);
  return conversion.wait();
}

}  // namespace host
