// Both templates as another word processor sees them: LibreOffice converts
// each to PDF, and the PDF's text holds the title and every section caption.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "tests/fixtures/pdf_text.h"
#include "tests/fixtures/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

int run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

class Interop : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(Interop, PdfHoldsTheTitleAndEverySectionCaption) {
  const auto [docx, description] = GetParam();
  const fixtures::ScratchDir scratch;
  const fs::path& dir = scratch.path();
  fs::copy_file(fs::path(FD_FORMS_DIR) / docx, dir / docx);

  ASSERT_EQ(run("soffice --headless -env:UserInstallation=file://" + (dir / "profile").string() +
                " --convert-to pdf --outdir " + quoted(dir) + " " + quoted(dir / docx)),
            0);
  const fs::path pdf = dir / (fs::path(docx).stem().string() + ".pdf");
  ASSERT_TRUE(fs::exists(pdf));
  const std::string pdf_text = fixtures::pdf_text(pdf);
  ASSERT_FALSE(pdf_text.empty());

  pugi::xml_document form;
  ASSERT_TRUE(form.load_file((std::string(FD_FORMS_SOURCE_DIR) + "/" + description).c_str()));
  std::string title = form.document_element().attribute("title").value();
  EXPECT_NE(pdf_text.find(fixtures::without_spaces(title)), std::string::npos) << title;
  int sections = 0;
  for (auto s : form.select_nodes("//section")) {
    std::string caption = s.node().attribute("caption").value();
    ++sections;
    EXPECT_NE(pdf_text.find(fixtures::without_spaces(caption)), std::string::npos) << caption;
  }
  EXPECT_GE(sections, 10);
  EXPECT_NE(pdf_text.find("[录入修改]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Interop,
                         ::testing::Values(std::pair{"Kelvane.docx", "special.form"},
                                           std::pair{"Tavrin.docx", "general.form"}),
                         [](const auto& info) { return std::string(info.param.second).substr(0, 7); });

}  // namespace
