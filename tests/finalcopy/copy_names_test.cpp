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
