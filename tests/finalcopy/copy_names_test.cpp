// The final copy's names: what the dialog proposes, and where a typed name
// and a chosen folder put the copy. A form is a .docx here: a name loses
// every ".docx", then every ".doc" (exact case, one pass each), and the
// copy always ends in ".docx".

#include <gtest/gtest.h>

#include "finalcopy/copy_names.h"

using text::Text;

TEST(CopyNames, TheDialogProposesTheFormsNameWithTheApplicantInBrackets) {
  struct Case {
    const char16_t* file_name;
    const char16_t* qvd_name;
    const char16_t* qvd_pdid;
    const char16_t* proposed;
  } cases[] = {
      {u"Kelvane.docx", u"张三", u"2024001", u"Kelvane(张三-2024001)"},
      {u"Form.docx", u"A", u"7", u"Form(A-7)"},
      {u"Form.doc", u"A", u"7", u"Form(A-7)"},
      {u"申请书.DOCX", u"A", u"B", u"申请书.DOCX(A-B)"},  // the match is exact
      {u"Form.docx", u"", u"", u"Form(-)"},
      // What the applicant's name and identifier hold never takes the copy
      // elsewhere nor hides in its name.
      {u"Form.docx", u"a/../../x", u"7", u"Form(a_____x-7)"},
      {u"Form.docx", u"张\n三\x1b", u"1\x7f\u0085", u"Form(张_三_-1__)"},
      {u"Form.docx", u"\u202Excod.exe", u"\u2066\u200f", u"Form(_xcod.exe-__)"},
      {u"Form.docx", u"...", u"..", u"Form(_.-_)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(finalcopy::default_copy_name(c.file_name, c.qvd_name, c.qvd_pdid), Text(c.proposed)) << text::to_utf8(c.file_name);
}

TEST(CopyNames, TheTableOfNamesAndFolders) {
  struct Case {
    const char16_t* folder;
    const char16_t* typed;
    const char16_t* name;  // what the print question names
    const char16_t* path;
  } cases[] = {
      {u"/home/a", u"申请书(A-B)", u"申请书(A-B)", u"/home/a/申请书(A-B).docx"},
      {u"/home/a/", u"申请书", u"申请书", u"/home/a/申请书.docx"},  // one separator, never two
      {u"/", u"申请书", u"申请书", u"/申请书.docx"},                 // the root folder
      {u"  /home/a  ", u"  申请书  ", u"申请书", u"/home/a/申请书.docx"},  // blanks trimmed
      {u"/home/a", u"申请书.docx", u"申请书", u"/home/a/申请书.docx"},      // not 申请书.docx.docx
      {u"/home/a", u"申请书.doc", u"申请书", u"/home/a/申请书.docx"},
      {u"/home/a", u"申请书.DOC", u"申请书.DOC", u"/home/a/申请书.DOC.docx"},
      {u"/home/a", u"a.document", u"aument", u"/home/a/aument.docx"},  // ".doc" in the middle goes too
      {u"/home/a", u"a.docx.doc", u"a", u"/home/a/a.docx"},
      {u"/home/a", u"a.do.docxc", u"a", u"/home/a/a.docx"},  // ".docx" first leaves a ".doc" that goes next
      {u"/home/a b", u"c d", u"c d", u"/home/a b/c d.docx"},
  };
  for (const Case& c : cases) {
    const finalcopy::CopyTarget t = finalcopy::copy_target(c.folder, c.typed);
    EXPECT_EQ(t.name, Text(c.name)) << text::to_utf8(c.typed);
    EXPECT_EQ(t.path, Text(c.path)) << text::to_utf8(c.typed);
  }
}

TEST(CopyNames, ANameThatWouldWriteElsewhereOrLookLikeAnotherIsRefused) {
  const std::u16string longest = std::u16string(78, u'申') + u"a";  // 235 bytes: its unfinished copy just fits
  struct Case {
    std::u16string name;
    const char16_t* problem;  // nullptr: a good name
  } cases[] = {
      {u"申请书(张三-2024001)", nullptr},
      {u"a.b c", nullptr},
      {longest, nullptr},
      {u"a/../../x", u"文件名称中不能有“/”！"},
      {u"/etc/x", u"文件名称中不能有“/”！"},
      {u"..", u"文件名称中不能有“..”！"},
      {u"a..b", u"文件名称中不能有“..”！"},
      {u"a\nb", u"文件名称中不能有控制字符或改变文字方向的字符！"},
      {u"a\x1b[31m", u"文件名称中不能有控制字符或改变文字方向的字符！"},
      {u"a\x7f", u"文件名称中不能有控制字符或改变文字方向的字符！"},
      {u"\u202Excod.exe", u"文件名称中不能有控制字符或改变文字方向的字符！"},
      {u"a\u2067b", u"文件名称中不能有控制字符或改变文字方向的字符！"},
      {longest + u"b", u"文件名称太长！（最多 235 个字节，一个汉字占 3 个字节）"},
  };
  for (const Case& c : cases) {
    const auto problem = finalcopy::copy_name_problem(c.name);
    if (c.problem) {
      ASSERT_TRUE(problem.has_value()) << text::to_utf8(c.name);
      EXPECT_EQ(*problem, Text(c.problem)) << text::to_utf8(c.name);
    } else {
      EXPECT_FALSE(problem.has_value()) << text::to_utf8(c.name) << ": " << text::to_utf8(*problem);
    }
  }
  // Every proposed name passes, whatever the request held.
  EXPECT_FALSE(finalcopy::copy_name_problem(finalcopy::default_copy_name(u"F.docx", u"a/..\n\u202E", u"..")));
}

TEST(CopyNames, TheCopyIsMadeUnderANameThatSaysItIsUnfinished) {
  const finalcopy::CopyTarget t = finalcopy::copy_target(u"/home/a", u"申请书");
  EXPECT_EQ(t.unfinished, u"/home/a/申请书（未完成）.docx");
  EXPECT_EQ(t.path, u"/home/a/申请书.docx");
}
