#pragma once
// LibreOffice turning a saved .docx into a PDF (office::PdfMaker: the warm
// office, else a one-shot soffice): the pages exactly as printing makes
// them. It runs on a thread of its own without blocking the event loop, so
// a window can show progress and a 取消 button meanwhile; 取消 kills the
// office's whole process group.

#include <atomic>
#include <thread>

#include <QObject>
#include <QString>

namespace host {

struct PdfResult {
  QString pdf;    // the PDF written, empty on failure
  QString error;  // why not, for the user; empty when cancelled
  bool cancelled = false;
};

class PdfConversion : public QObject {
  Q_OBJECT
 public:
  explicit PdfConversion(QObject* parent = nullptr);
  ~PdfConversion() override;

  // Converts `docx` into a PDF of its name inside `out_dir`. A failure is
  // reported through finished() as well, once the event loop runs.
  void start(const QString& docx, const QString& out_dir);
  // Stops LibreOffice; finished() says cancelled.
  void cancel();
  bool running() const { return worker_.joinable() && !reported_; }
  // Runs the event loop until the conversion started has ended; its result.
  PdfResult wait();

 signals:
  void finished(const host::PdfResult& result);

 private:
  void done(PdfResult result);

  std::thread worker_;
  std::atomic<bool> cancelled_ = false;
  bool reported_ = true;
  PdfResult result_;
};

// The same, waiting for it (the event loop runs meanwhile).
PdfResult convert_to_pdf(const QString& docx, const QString& out_dir);

}  // namespace host
