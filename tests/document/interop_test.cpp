// What we write is what another word processor sees: LibreOffice converts a
// document we filled to plain text, and writes it back as a .docx that we
// open again with its bookmarks, texts and protection.

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/document/doc_test_support.h"
#include "tests/fixtures/libreoffice.h"
#include "tests/fixtures/pdf_text.h"

using namespace fixtures;
using doctest::open_fixture;
using text::Text;

namespace {

// With a private profile in the test's folder.
void convert(const ScratchDir& dir, const std::filesystem::path& file, const std::string& format,
             const std::filesystem::path& out_dir) {
  convert_with_libreoffice(dir / "profile", file, format, out_dir);
}

DocxBuilder filled_form_source() {
  DocxBuilder b;
  b.paragraph({run("姓名："), bookmark("S_3020", "old"), run("。")})
      .paragraph({run("期间："), label("lblXL_3019", "[录入修改]")})
      .paragraph({run("勾选："), checkbox("CheckBox141", false)})
      .table({{cell("a"), marked_cell("S_4002", "b")}, {cell("c"), cell("d")}});
  return b;
}

TEST(Interop, LibreOfficeSeesWhatWeWroteAndItsDocxOpensHere) {
  if (!have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  ScratchDir dir;
  auto doc = open_fixture(dir, filled_form_source());
  doc->set_bookmark_text(u"S_3020", u"张三");
  doc->set_bookmark_text(u"S_4002", u"项目\t名称");
  doc->set_cell_text(1, 2, 1, u"单元格一");
  doc->set_control_caption(u"lblXL_3019", u"2001-09 至 2004-07");
  doc->set_checkbox_value(u"CheckBox141", true);
  doc->protect(document::allow_only_form_fields, true, u"abcdef");
  doc->save();

  std::filesystem::create_directories(dir / "txt");
  convert(dir, doc->full_name(), "txt", dir / "txt");
  const std::string txt = read_file(dir / "txt" / "form.txt");
  for (const char* expected : {"姓名：张三。", "期间：2001-09 至 2004-07", "勾选：☒", "项目\t名称",
                               "单元格一"})
    EXPECT_NE(txt.find(expected), std::string::npos) << expected << " not in:\n" << txt;

  std::filesystem::create_directories(dir / "lo");
  convert(dir, doc->full_name(), "docx", dir / "lo");
  auto back = document::Document::open(dir / "lo" / "form.docx");
  EXPECT_EQ(back->bookmark_text(u"S_3020"), u"张三");
  // LibreOffice ends a bookmark of a whole cell inside the cell's paragraph,
  // so the cell's end mark is no longer part of it.
  EXPECT_EQ(doc->bookmark_text(u"S_4002"), u"项目\t名称\r\a");
  EXPECT_EQ(back->bookmark_text(u"S_4002"), u"项目\t名称");
  EXPECT_EQ(back->cell_text(1, 2, 1), u"单元格一\r\a");
  // LibreOffice keeps only the alias of a plain-text control, and 7.4 writes
  // one holding CJK text as several controls of that alias, the first with
  // the whole text and the others repeating it (LibreOffice then shows it
  // repeated): the label reads as we wrote it.
  EXPECT_EQ(back->control_caption(u"lblXL_3019"), u"2001-09 至 2004-07");
  EXPECT_TRUE(back->checkbox_value(u"CheckBox141"));
  EXPECT_EQ(back->protection_type(), document::allow_only_form_fields);
  EXPECT_EQ(doctest::error_of([&] { back->unprotect(u"wrong"); }).number(),
            automation::error::wrong_password);
  back->unprotect(u"abcdef");
  back->set_bookmark_text(u"S_3020", u"李四");
  back->set_control_caption(u"lblXL_3019", u"2002-09 至 2005-07");
  back->save();
  EXPECT_EQ(document::Document::open(dir / "lo" / "form.docx")->bookmark_text(u"S_3020"), u"李四");
  // Written, the label is one control again, and shows just that.
  std::filesystem::create_directories(dir / "lo-txt2");
  convert(dir, dir / "lo" / "form.docx", "txt", dir / "lo-txt2");
  EXPECT_NE(read_file(dir / "lo-txt2" / "form.txt").find("期间：2002-09 至 2005-07\n"), std::string::npos);
}

TEST(Interop, OurProtectionSurvivesALibreOfficeRoundTrip) {
  if (!have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  // LibreOffice writes back the protection it read; the hash we made must
  // still check out after its round trip, for comments-only protection too.
  ScratchDir dir;
  auto doc = open_fixture(dir, filled_form_source());
  doc->protect(document::allow_only_comments, true, u"Qwerty");
  doc->save();
  std::filesystem::create_directories(dir / "lo");
  convert(dir, doc->full_name(), "docx", dir / "lo");
  auto back = document::Document::open(dir / "lo" / "form.docx");
  EXPECT_EQ(back->protection_type(), document::allow_only_comments);
  back->unprotect(u"Qwerty");
  EXPECT_EQ(back->protection_type(), document::no_protection);
}

TEST(Interop, TextWrittenIntoFormFieldBookmarksKeepsWhatFollowsTheFields) {
  if (!have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  // A field left open after a write swallows the rest of its paragraph in
  // LibreOffice; what follows each field must still be there.
  ScratchDir dir;
  DocxBuilder b;
  b.paragraph({run("姓名："), text_form_field("Text1", ""), run("。其后的文字")})
      .paragraph({run("勾选："), checkbox_form_field("Check1", false), run("其后的勾选文字")})
      .paragraph("最后一段");
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"Text1", u"张三");
  doc->set_bookmark_text(u"Check1", u"是");
  doc->save();

  std::filesystem::create_directories(dir / "txt");
  convert(dir, doc->full_name(), "txt", dir / "txt");
  const std::string txt = read_file(dir / "txt" / "form.txt");
  for (const char* expected : {"姓名：张三。其后的文字", "其后的勾选文字", "最后一段"})
    EXPECT_NE(txt.find(expected), std::string::npos) << expected << " not in:\n" << txt;

}

TEST(Interop, LibreOfficeShowsWhatABookmarkWritePutIntoADataBoundControl) {
  if (!have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  // LibreOffice shows a bound control's store item, not the control's text.
  ScratchDir dir;
  DocxBuilder b;
  b.custom_xml_item("{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<form xmlns=\"urn:zelkar:form\"><name>甲乙旧值</name></form>")
      .paragraph({run("姓名："),
                  bound_label("lblName", "{5D2A3B4C-1E6F-4A7B-9C8D-0E1F2A3B4C5D}", "/ns0:form[1]/ns0:name[1]",
                              "xmlns:ns0='urn:zelkar:form'", bookmark("S_1", "甲乙旧值").xml),
                  run("。")});
  auto doc = open_fixture(dir, b);
  doc->set_bookmark_text(u"S_1", u"林书远");
  doc->save();
  std::filesystem::create_directories(dir / "txt");
  convert(dir, doc->full_name(), "txt", dir / "txt");
  const std::string txt = read_file(dir / "txt" / "form.txt");
  EXPECT_EQ(occurrences(txt, "林书远"), 1u) << txt;
  EXPECT_EQ(occurrences(txt, "旧值"), 0u) << txt;
}

TEST(Interop, ProtectionInSettingsWithADefaultNamespaceIsSeenByLibreOffice) {
  if (!have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  ScratchDir dir;
  DocxBuilder b = filled_form_source();
  b.settings_part(
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<settings xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<zoom percent=\"100\"/></settings>");
  auto doc = open_fixture(dir, b);
  doc->protect(document::allow_only_form_fields, true, u"abcdef");
  doc->save();
  std::filesystem::create_directories(dir / "lo");
  convert(dir, doc->full_name(), "docx", dir / "lo");
  auto back = document::Document::open(dir / "lo" / "form.docx");
  EXPECT_EQ(back->protection_type(), document::allow_only_form_fields);
  back->unprotect(u"abcdef");
  EXPECT_EQ(back->protection_type(), document::no_protection);
}

// LibreOffice's answer to opening `file` for editing (lo_open_probe.py):
// started holds it open until `release` appears, and returns at once.
class LibreOfficeOpen {
 public:
  LibreOfficeOpen(const ScratchDir& dir, const std::filesystem::path& file, const std::filesystem::path& release = {}) {
    const std::string command = "/usr/bin/python3 '" FD_LO_PROBE "' '" + (dir / "profile").string() + "' '" +
                                file.string() + "' " + (release.empty() ? "" : "'" + release.string() + "'");
    pipe_ = ::popen(command.c_str(), "r");
    char line[64] = {};
    if (pipe_ && std::fgets(line, sizeof line, pipe_)) answer_ = std::string(line).substr(0, std::string(line).find('\n'));
  }
  ~LibreOfficeOpen() { finish(); }
  const std::string& answer() const { return answer_; }
  void finish() {
    if (pipe_) ::pclose(pipe_);
    pipe_ = nullptr;
  }

 private:
  std::FILE* pipe_ = nullptr;
  std::string answer_;
};

TEST(Interop, LibreOfficeAndWeEachSeeTheOthersLock) {
  if (!have_libreoffice() || std::system("/usr/bin/python3 -c 'import uno' 2>/dev/null") != 0)
    GTEST_SKIP() << "LibreOffice with its Python bridge is not installed";
  ScratchDir dir;
  auto doc = open_fixture(dir, filled_form_source());
  const auto file = doc->full_name();
  EXPECT_EQ(LibreOfficeOpen(dir, file).answer(), "refused");  // our lock
  doc.reset();

  // LibreOffice holds it: we open it read-only, naming LibreOffice's holder.
  LibreOfficeOpen office(dir, file, dir / "release");
  ASSERT_EQ(office.answer(), "editable");
  auto ours = document::Document::open(file);
  ASSERT_TRUE(ours->read_only());
  EXPECT_EQ(ours->read_only()->kind, document::ReadOnlyReason::Kind::locked);
  ASSERT_TRUE(ours->read_only()->holder);
  EXPECT_EQ(ours->read_only()->holder->user, document::this_process_as_holder().user);
  EXPECT_EQ(ours->read_only()->holder->url, "file://" + (dir / "profile").string());
  ours.reset();
  { std::ofstream(dir / "release") << "done"; }
  office.finish();
  // Closed by LibreOffice, it opens here for editing again.
  EXPECT_FALSE(document::Document::open(file)->read_only());
}

// Typed U+FFFF, U+FFFE and lone surrogates never stop LibreOffice from
// opening the saved form.
TEST(Interop, TextWithCharactersXmlCannotHoldStillOpensInLibreOffice) {
  if (!have_libreoffice()) GTEST_SKIP() << "LibreOffice is not installed";
  ScratchDir dir;
  auto doc = open_fixture(dir, filled_form_source());
  const Text typed = u"前\uFFFF\uFFFE" + Text(1, char16_t(0xDBFF)) + u"后";
  doc->set_bookmark_text(u"S_3020", typed);
  doc->set_control_caption(u"lblXL_3019", typed);
  doc->save();
  std::filesystem::create_directories(dir / "txt");
  convert(dir, doc->full_name(), "txt", dir / "txt");
  const std::string txt = read_file(dir / "txt" / "form.txt");
  EXPECT_NE(txt.find("姓名：前后。"), std::string::npos) << txt;
  EXPECT_NE(txt.find("期间：前后"), std::string::npos) << txt;
}

}  // namespace
