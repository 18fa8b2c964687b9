#include "host/app/pdf_conversion.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace host {

namespace {

constexpr int conversion_timeout_ms = 180000;

}  // namespace

PdfConversion::PdfConversion(QObject* parent) : QObject(parent) {
  process_.setProcessChannelMode(QProcess::MergedChannels);
  connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
    if (reported_) return;
    if (status != QProcess::NormalExit || code != 0 || !QFileInfo(pdf_).isFile()) {
      const QString output = QString::fromLocal8Bit(process_.readAll()).trimmed();
      done({{}, QStringLiteral("LibreOffice 没能把文档转换为 PDF。%1").arg(output)});
      return;
    }
    done({pdf_, {}});
  });
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart && !reported_)
      done({{}, QStringLiteral("LibreOffice 没有启动（%1）。").arg(process_.errorString())});
  });
}

PdfConversion::~PdfConversion() {
  reported_ = true;
  stop();
}

bool PdfConversion::running() const { return process_.state() != QProcess::NotRunning; }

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
  return result_;
}

void PdfConversion::start(const QString& docx, const QString& out_dir) {
  reported_ = false;
  result_ = {};
  const QFileInfo source(docx);
  auto fail_later = [this](const QString& why) {
    QTimer::singleShot(0, this, [this, why] { done({{}, why}); });
  };
  if (!source.isFile()) return fail_later(QStringLiteral("找不到文件 %1。").arg(docx));
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty())
    return fail_later(QStringLiteral("没有安装 LibreOffice（找不到 soffice），不能把文档转换为 PDF。"));

  pdf_ = QDir(out_dir).filePath(source.completeBaseName() + QStringLiteral(".pdf"));
  // A profile of its own, so a LibreOffice the user already runs is not
  // asked to do the conversion (it would ignore --headless).
  const QString profile = QDir(out_dir).filePath(QStringLiteral("profile"));
  process_.setProgram(soffice);
  process_.setArguments({QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                         QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                         QStringLiteral("--outdir"), out_dir, source.absoluteFilePath()});
  process_.start();
  QTimer::singleShot(conversion_timeout_ms, this, [this] {
    if (reported_) return;
    done({{}, QStringLiteral("LibreOffice 转换文档超时。")});
    stop();
  });
}

// Reported first, so the process's own end is not reported again.
void PdfConversion::cancel() {
  if (reported_) return;
  PdfResult r;
  r.cancelled = true;
  done(r);
  stop();
}

void PdfConversion::stop() {
  if (!running()) return;
  process_.kill();
  process_.waitForFinished();
}

PdfResult convert_to_pdf(const QString& docx, const QString& out_dir) {
  PdfConversion conversion;
  conversion.start(docx, out_dir);
  return conversion.wait();
}

}  // namespace host
