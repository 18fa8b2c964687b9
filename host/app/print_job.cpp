#include "host/app/print_job.h"

#include "host/app/conversion_progress.h"
#include "host/app/message_boxes.h"

#include <cstdio>

#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace host {

namespace {

void report(const QString& message) {
  std::fprintf(stderr, "formdesk print: %s\n", message.toUtf8().constData());
  show_warning(nullptr, QStringLiteral("打印"), message);
}

}  // namespace

QStringList lp_arguments(const QString& pdf, const QString& printer, int copies, int from_page,
                         int to_page) {
  QStringList args;
  if (!printer.isEmpty()) args << QStringLiteral("-d") << printer;
  if (copies > 1) args << QStringLiteral("-n") << QString::number(copies);
  if (from_page > 0) {
    const int last = to_page >= from_page ? to_page : from_page;
    args << QStringLiteral("-P") << QStringLiteral("%1-%2").arg(from_page).arg(last);
  }
  // "--" so a file name starting with "-" is never read as an option.
  args << QStringLiteral("--") << pdf;
  return args;
}

int run_print(const QString& docx) {
  QTemporaryDir work;
  if (!work.isValid()) {
    report(QStringLiteral("无法打印：不能创建临时文件夹。"));
    return 1;
  }
  const PdfResult converted =
      convert_showing_progress(docx, work.path(), nullptr, QStringLiteral("打印 - %1").arg(QFileInfo(docx).fileName()));
  if (converted.cancelled) return 0;
  if (converted.pdf.isEmpty()) {
    report(QStringLiteral("无法打印：") + converted.error);
    return 1;
  }
  return print_pdf(converted.pdf, QFileInfo(docx).fileName(), nullptr);
}

int print_pdf(const QString& pdf, const QString& name, QWidget* parent) {
  QPrinter printer;
  printer.setDocName(name);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QStringLiteral("打印 - %1").arg(name));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return 0;

  // "Print to file": the PDF is the file.
  if (!printer.outputFileName().isEmpty()) {
    QFile::remove(printer.outputFileName());
    if (!QFile::copy(pdf, printer.outputFileName())) {
      report(QStringLiteral("无法打印：不能写入文件 %1。").arg(printer.outputFileName()));
      return 1;
    }
    return 0;
  }

  const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
  if (lp.isEmpty()) {
    report(QStringLiteral("无法打印：没有安装 CUPS 打印服务（找不到 lp）。可以选择“打印到文件”保存为 PDF。"));
    return 1;
  }
  const int from = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 0;
  const int to = printer.printRange() == QPrinter::PageRange ? printer.toPage() : 0;
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(lp, lp_arguments(pdf, printer.printerName(), printer.copyCount(), from, to));
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    const QString output = QString::fromLocal8Bit(process.readAll()).trimmed();
    report(QStringLiteral("无法打印：CUPS 没有接受打印任务。%1").arg(output));
    return 1;
  }
  return 0;
}

}  // namespace host
