#include "host/app/pdf_conversion.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>

#include "platform/automation/error.h"
#include "platform/office/pdf_maker.h"

namespace host {

namespace {

constexpr std::chrono::milliseconds conversion_timeout{180000};

}  // namespace

PdfConversion::PdfConversion(QObject* parent) : QObject(parent) {}

PdfConversion::~PdfConversion() {
  reported_ = true;
  cancelled_ = true;
  if (worker_.joinable()) worker_.join();
}

void PdfConversion::done(PdfResult result) {
  if (reported_) return;
  reported_ = true;
  result_ = std::move(result);
  emit finished(result_);
}

PdfResult PdfConversion::wait() {
  if (!reported_) {
    QEventLoop loop;
    connect(this, &PdfConversion::finished, &loop, &QEventLoop::quit);
    loop.exec();
  }
  if (worker_.joinable()) worker_.join();
  return result_;
}

void PdfConversion::start(const QString& docx, const QString& out_dir) {
  if (worker_.joinable()) worker_.join();
  reported_ = false;
  cancelled_ = false;
  result_ = {};
  const QString pdf = QDir(out_dir).filePath(QFileInfo(docx).completeBaseName() + QStringLiteral(".pdf"));
  worker_ = std::thread([this, docx = docx.toStdString(), pdf] {
    PdfResult r;
    try {
      office::PdfMaker::instance().make_pdf(docx, pdf.toStdString(), conversion_timeout, &cancelled_);
      r.pdf = pdf;
    } catch (const automation::AutomationError& e) {
      if (cancelled_) r.cancelled = true;
      else r.error = QString::fromStdU16String(e.description()) + QStringLiteral("。");
    }
    QMetaObject::invokeMethod(this, [this, r] { done(r); }, Qt::QueuedConnection);
  });
}

// Reported first, so the conversion's own end is not reported again.
void PdfConversion::cancel() {
  if (reported_) return;
  cancelled_ = true;
  PdfResult r;
  r.cancelled = true;
  done(r);
}

PdfResult convert_to_pdf(const QString& docx, const QString& out_dir) {
  PdfConversion conversion;
  conversion.start(docx, out_dir);
  return conversion.wait();
}

}  // namespace host
