// The print process: LibreOffice turns the form into a PDF (or, when it is
// missing, the user is told why), and the lp command line it builds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <QFileInfo>
#include <QTemporaryDir>

#include "host/app/print_job.h"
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

}  // namespace
