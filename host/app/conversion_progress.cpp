#include "host/app/conversion_progress.h"

#include <exception>
#include <thread>

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>

namespace host {

namespace {

// The progress window both share: at once, without a bar, with 取消.
void set_up(QProgressDialog& progress, const QString& title) {
  progress.setObjectName(QStringLiteral("conversion_progress"));
  progress.setWindowTitle(title);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(0);  // at once: the user sees why nothing else happens
  progress.setAutoReset(false);
  progress.setAutoClose(false);
}

}  // namespace

PdfResult convert_showing_progress(const QString& docx, const QString& out_dir, QWidget* parent,
                                   const QString& title) {
  QProgressDialog progress(QStringLiteral("正在用 LibreOffice 排版页面，请稍候…"), QStringLiteral("取消"), 0, 0, parent);
  set_up(progress, title);
  PdfConversion conversion;
  QObject::connect(&progress, &QProgressDialog::canceled, &conversion, &PdfConversion::cancel);
  progress.show();
  conversion.start(docx, out_dir);
  return conversion.wait();
}

office::LibreOfficePrinting::Background in_background_with_progress(QWidget* parent) {
  QPointer<QWidget> owner(parent);
  return [owner](const std::function<void()>& job, const std::function<void()>& cancel) {
    QProgressDialog progress(QStringLiteral("正在生成PDF……"), QStringLiteral("取消"), 0, 0, owner.data());
    set_up(progress, QStringLiteral("生成PDF"));
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
      try {
        job();
      } catch (...) {
        failure = std::current_exception();
      }
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QObject::connect(&progress, &QProgressDialog::canceled, [&] { cancel(); });
    progress.show();
    loop.exec();
    worker.join();
    if (failure) std::rethrow_exception(failure);
  };
}

}  // namespace host
