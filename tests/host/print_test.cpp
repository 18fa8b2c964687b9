// The print process: LibreOffice turns the form into a PDF (or, when it is
// missing, the user is told why), and the lp command line it builds; the
// progress shown meanwhile and its Cancel; the print preview of those pages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPdfView>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTimer>

#include "host/app/conversion_progress.h"
#include "host/app/form_window.h"
#include "host/app/page_preview.h"
#include "host/app/print_job.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/host/next_modal.h"
#include "tests/host/recording_objects.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/small_form.h"

namespace {

TEST(Print, LpArguments) {
  struct Case {
    QString printer;
    int copies, from, to;
    QStringList expected;
  } cases[] = {
      {"", 1, 0, 0, {"--", "/t/a.pdf"}},
      {"office", 2, 0, 0, {"-d", "office", "-n", "2", "--", "/t/a.pdf"}},
      {"", 1, 2, 3, {"-P", "2-3", "--", "/t/a.pdf"}},
      {"", 1, 4, 0, {"-P", "4-4", "--", "/t/a.pdf"}},  // no last page: that page alone
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::lp_arguments("/t/a.pdf", c.printer, c.copies, c.from, c.to), c.expected) << c.printer.toStdString();
}

TEST(Print, WithoutLibreOfficeTheUserIsToldWhy) {
  fixtures::ScratchDir folder;
  const auto file = folder.path() / "form.docx";
  host_test::write_small_form(file);
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", "/nonexistent", 1);
  const host::PdfResult r = host::convert_to_pdf(QString::fromStdString(file.string()),
                                                 QString::fromStdString(folder.path().string()));
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_TRUE(r.pdf.isEmpty());
  EXPECT_TRUE(r.error.contains("LibreOffice")) << r.error.toStdString();

  const host::PdfResult missing = host::convert_to_pdf(QString::fromStdString((folder.path() / "nope.docx").string()),
                                                       QString::fromStdString(folder.path().string()));
  EXPECT_TRUE(missing.error.contains("nope.docx"));
}

TEST(Print, LibreOfficeMakesAPdfOfTheForm) {
  fixtures::ScratchDir folder;
  const auto file = folder.path() / "表单.docx";
  host_test::write_small_form(file);
  const host::PdfResult r = host::convert_to_pdf(QString::fromStdString(file.string()),
                                                 QString::fromStdString(folder.path().string()));
  if (r.pdf.isEmpty() && r.error.contains("soffice")) GTEST_SKIP() << "LibreOffice is not installed";
  ASSERT_FALSE(r.pdf.isEmpty()) << r.error.toStdString();
  EXPECT_EQ(QFileInfo(r.pdf).fileName(), QStringLiteral("表单.pdf"));
  EXPECT_GT(QFileInfo(r.pdf).size(), 1000);
}

bool has_libreoffice() { return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(); }

TEST(Print, ProgressIsShownWhileThePagesAreMadeAndCancelStopsLibreOffice) {
  if (!has_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  fixtures::ScratchDir folder;
  const auto file = folder.path() / "form.docx";
  host_test::write_small_form(file);
  QString said;
  host_test::when_shown<QProgressDialog>([&](QProgressDialog* progress) {
    said = progress->labelText();
    progress->findChild<QPushButton*>()->click();  // 取消
  });
  const host::PdfResult r = host::convert_showing_progress(QString::fromStdString(file.string()),
                                                           QString::fromStdString(folder.path().string()), nullptr,
                                                           QStringLiteral("打印"));
  EXPECT_TRUE(said.contains(QStringLiteral("LibreOffice"))) << said.toStdString();
  EXPECT_TRUE(r.cancelled);
  EXPECT_TRUE(r.pdf.isEmpty());
}

TEST(Print, ThePreviewShowsThePagesLibreOfficeMakes) {
  if (!has_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  const auto file = folder.path() / "form.docx";
  host_test::write_small_form(file);
  host_test::RecordingObjects objects;
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  // An unsaved change: the preview shows the form as it is, and saves nothing.
  window.activate(host::to_url({host::FormLink::Kind::checkbox, QStringLiteral("ckbLDZ")}));
  ASSERT_TRUE(window.isWindowModified());
  // No question comes up (the Qt tests' watchdog fails a box left waiting).
  const std::string on_disk = fixtures::read_file(file);
  bool progress_seen = false;
  host_test::when_shown<QProgressDialog>([&](QProgressDialog*) { progress_seen = true; });
  int pages = 0;
  bool zoomed = false, fitted = false, print_offered = false;
  QString title, count, page_shown;
  QImage first;
  host_test::when_shown<host::PagePreview>([&](host::PagePreview* preview) {
    pages = preview->pages()->pageCount();
    title = preview->windowTitle();
    count = preview->findChild<QLabel*>(QStringLiteral("page_count"))->text();
    first = preview->pages()->render(0, QSize(300, 424));
    // The reader's controls: zoom in from the fitted width, back to it; a
    // page further than the last stays on the last; 打印 is there.
    auto* pdf = preview->view();
    preview->findChild<QPushButton*>(QStringLiteral("zoom_in"))->click();
    zoomed = pdf->zoomMode() == QPdfView::ZoomMode::Custom && pdf->zoomFactor() > 0.3;
    preview->findChild<QPushButton*>(QStringLiteral("fit_width"))->click();
    fitted = pdf->zoomMode() == QPdfView::ZoomMode::FitToWidth;
    preview->findChild<QPushButton*>(QStringLiteral("next_page"))->click();
    page_shown = preview->findChild<QLabel*>(QStringLiteral("page_number"))->text();
    print_offered = preview->findChild<QPushButton*>(QStringLiteral("print")) != nullptr;
    preview->reject();
  });
  window.findChild<QAction*>(QStringLiteral("action_preview"))->trigger();
  EXPECT_TRUE(progress_seen);
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(title, QStringLiteral("打印预览 - form.docx"));
  EXPECT_EQ(count, QStringLiteral("共 1 页"));
  EXPECT_TRUE(zoomed);
  EXPECT_TRUE(fitted);
  EXPECT_EQ(page_shown, QStringLiteral("第 1 页"));
  EXPECT_TRUE(print_offered);
  EXPECT_EQ(fixtures::read_file(file), on_disk);
  EXPECT_TRUE(window.isWindowModified());
  // The page is drawn: white paper with the form's dark text on it.
  ASSERT_FALSE(first.isNull());
  int dark = 0;
  for (int y = 0; y < first.height(); y += 2)
    for (int x = 0; x < first.width(); x += 2) dark += qGray(first.pixel(x, y)) < 128;
  EXPECT_GT(dark, 20);
  document::Application::instance().close_all();
}

}  // namespace

namespace {

// formdesk print FILE, the print instance the final copy starts: it ends
// when its print dialog closes, whatever the user pressed.
TEST(Print, ThePrintProcessEndsWhenItsDialogCloses) {
  if (!has_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  fixtures::ScratchDir folder;
  const auto file = folder.path() / "申请书(A-B).docx";
  host_test::write_small_form(file);
  QString title;
  host_test::on_next_modal<QPrintDialog>([&](QPrintDialog* dialog) {
    title = dialog->windowTitle();
    dialog->reject();
  });
  EXPECT_EQ(host::run_print(QString::fromStdString(file.string())), 0);
  EXPECT_EQ(title, QStringLiteral("打印 - 申请书(A-B).docx"));
}

}  // namespace
