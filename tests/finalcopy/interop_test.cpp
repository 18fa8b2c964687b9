// The final copy as LibreOffice sees it: the PDF made beside the copy holds
// what the applicant filled in and no macro warning, and the copy itself
// comes back from a LibreOffice round trip protected for comments only,
// with the edition's password.

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/sys_conndb.h"
#include "platform/office/libreoffice_printing.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/fixtures/filled_form.h"
#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/pdf_text.h"

using ui::script::Action;
namespace fs = std::filesystem;

namespace {

class FinalCopyInterop : public dialogs_test::DialogTest {
 protected:
  FinalCopyInterop() : DialogTest({}) { document::Application::instance().set_print_service(&printing); }
  ~FinalCopyInterop() override { document::Application::instance().set_print_service(nullptr); }

  void SetUp() override {
    if (!fixtures::have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
    open_template();
    fixtures::fill_form(*doc, password());
    text::Text fp = text::from_utf8(file.string()), fn = doc->name(), name = u"张三", id = u"2024001";
    automation::make_object<core::Sys_ConnDb>()->Set_Wfile(fp, fn, name, id);
  }
  static text::Text password() { return text::from_utf8(fixtures::EditionFolder::setting("protection_password")); }
  fs::path copy() const { return folder.path() / (file.stem().string() + "(张三-2024001).docx"); }

  office::LibreOfficePrinting printing{"/bin/false"};
};

}  // namespace

TEST_F(FinalCopyInterop, ThePdfBesideTheCopyHoldsWhatWasFilledIn) {
  show(u"ShowForm_WJBF", {}, {Action::click(u"Command1"), Action::answer_no()});
  const fs::path pdf = folder.path() / (copy().stem().string() + ".pdf");
  ASSERT_TRUE(fs::is_regular_file(pdf)) << text::to_utf8(kit.message_texts().empty() ? u"" : kit.message_texts()[0]);
  EXPECT_EQ(kit.events(ui::script::Event::Kind::status).back().text, u"已另存为PDF：" + text::from_utf8(pdf.string()));
  EXPECT_EQ(kit.message_texts().size(), 1u);  // the print question alone

  const std::string text = fixtures::pdf_text(pdf);
  ASSERT_FALSE(text.empty());
  for (const char16_t* label : {u"lblUserName", u"lblName", u"SBXM_ZN", u"lab_3001_1"})
    EXPECT_NE(text.find(text::to_utf8(fixtures::filled_caption(label))), std::string::npos) << text::to_utf8(label);
  EXPECT_NE(text.find(fixtures::EditionFolder::setting("completion_code")), std::string::npos);
  EXPECT_NE(text.find("√"), std::string::npos);
  EXPECT_EQ(text.find("您现在不能正常操作此文档"), std::string::npos);
}

TEST_F(FinalCopyInterop, LibreOfficeKeepsTheCopyProtectedForCommentsOnly) {
  show(u"ShowForm_WJBF", {}, {Action::click(u"Command1"), Action::answer_no()});
  ASSERT_TRUE(fs::is_regular_file(copy()));
  const fs::path out = folder.path() / "lo";
  fixtures::convert_with_libreoffice(folder.path() / "profile", copy(), "docx", out);
  auto back = document::Document::open(out / copy().filename());
  EXPECT_EQ(back->protection_type(), document::allow_only_comments);
  EXPECT_EQ(back->bookmark_text(u"JCH"), u"");
  back->unprotect(password());
  EXPECT_EQ(back->protection_type(), document::no_protection);
}

TEST_F(FinalCopyInterop, WithoutLibreOfficeTheApplicantIsToldOnceAndTheCopyIsStillMade) {
  const std::string path = std::getenv("PATH");
  ::setenv("PATH", "/nonexistent", 1);
  show(u"ShowForm_WJBF", {}, {Action::click(u"Command1"), Action::answer_ok(), Action::answer_no()});
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(kit.message_texts().size(), 2u);
  EXPECT_EQ(kit.message_texts()[0], u"未能生成PDF：没有安装 LibreOffice（找不到 soffice），不能把文档转换为 PDF");
  EXPECT_EQ(document::Document::open(copy())->protection_type(), document::allow_only_comments);
  EXPECT_FALSE(fs::exists(folder.path() / (copy().stem().string() + ".pdf")));
}
