#pragma once
// LibreOffice turning a saved .docx into a PDF (soffice --headless
// --convert-to pdf): the pages exactly as printing makes them. Runs as a
// child process without blocking the event loop, so a window can show
// progress and a Cancel button meanwhile.

#include <QObject>
#include <QProcess>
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

  // Converts `docx` into a PDF inside `out_dir`. A failure to start is
  // reported through finished() as well, once the event loop runs.
  void start(const QString& docx, const QString& out_dir);
  // Stops LibreOffice; finished() says cancelled.
  void cancel();
  bool running() const;
  // Runs the event loop until the conversion started has ended; its result.
  PdfResult wait();

 signals:
  void finished(const host::PdfResult& result);

 private:
  void done(PdfResult result);
  void stop();

  QProcess process_;
  QString pdf_;
  bool reported_ = true;
  PdfResult result_;
};

// The same, waiting for it (the event loop runs meanwhile).
PdfResult convert_to_pdf(const QString& docx, const QString& out_dir);

}  // namespace host
