// What LibreOffice changed in a saved form is put right against its
// installed template: hidden code bookmarks are hidden again (and stay so
// after writes), split labels are one control again, a label of nothing
// but pieces of the entry marker shows the marker; the one-line note says
// what was done.

#include <gtest/gtest.h>

#include "host/bindings/template_mark.h"
#include "host/script/template_repairs.h"
#include "macroform/entry_marker.h"
#include "platform/document/application.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/fixtures/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using text::Text;
using namespace fixtures;

TEST(MarkerPieces, OnlyPiecesOfTheMarkerHoldingItWholeAreTheMarker) {
  struct Case {
    const char16_t* caption;
    bool pieces;
  };
  const Case cases[] = {
      {u"[录入修改]", true},
      {u"[录入修改]录入修改[录入修改]][录入修改]", true},  // LibreOffice's split runs
      {u"[录入修改]]", true},
      {u"录入修改[录入修改]", true},
      {u"[录入修改]林书远", false},  // the marker beside real text
      {u"林书远[录入修改]", false},
      {u"林书远", false},
      {u"录入修改", false},  // pieces, but never the whole marker
      {u"修改][录入", false},
      {u"[录入修改] ", false},
      {u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::made_of_marker_pieces(c.caption, macroform::entry_marker), c.pieces) << text::to_utf8(c.caption);
}

// A code bookmark the template hides with an empty hidden run (S_3010) or
// over hidden text (S_3008), and three labels.
DocxBuilder stamped(DocxBuilder b) {
  b.custom_property(bindings::edition_property, "special").custom_property(bindings::form_version_property, "2");
  return b;
}
const std::string hidden_run = "<w:r><w:rPr><w:vanish/></w:rPr><w:t></w:t></w:r>";

TEST(TemplateRepairs, HiddenBookmarksAreHiddenAgainAndLabelsAsTheTemplateWroteThem) {
  ScratchDir root;
  fs::create_directories(root / "forms");
  stamped(DocxBuilder()
              .paragraph({run("性别"), bookmark("S_3008_1", ""), bookmark("S_3008", "1", "<w:vanish/>")})
              .paragraph({run("民族"), bookmark("S_3010_1", ""), raw(bookmark_start("S_3010").xml + hidden_run +
                                                                     bookmark_end("S_3010").xml)})
              .paragraph({label("lblMarker", "[录入修改]"), label("lblFilled", "[录入修改]"), label("lblSplit", "[录入修改]")}))
      .write(root / "forms" / "Kelvane.docx");
  // As LibreOffice saved it: the hidden formatting gone, the empty run
  // dropped, one label of marker pieces, one split into three.
  stamped(DocxBuilder()
              .paragraph({run("性别"), bookmark("S_3008_1", ""), bookmark("S_3008", "1")})
              .paragraph({run("民族"), bookmark("S_3010_1", ""), bookmark("S_3010", "")})
              .paragraph({label_named("", "lblMarker", "[录入修改]录入修改[录入修改]]"),
                          label_named("", "lblFilled", "[录入修改]林书远"), label_named("", "lblSplit", "林书远"),
                          label_named("", "lblSplit", "林书远林书远"), label_named("", "lblSplit", "林书远")}))
      .write(root / "saved.docx");

  auto form = document::Document::open(root / "saved.docx");
  const auto note = host::repair_as_installed_template(*form, host::Installation::at(root.path()));
  ASSERT_TRUE(note);
  EXPECT_EQ(*note, u"此表单经其他程序保存后已按模板修复：书签 S_3008、S_3010 重新隐藏；1 个被拆开的标签已合并；"
                   u"1 个标签恢复为“[录入修改]”。");
  EXPECT_EQ(form->control_caption(u"lblMarker"), macroform::entry_marker);
  EXPECT_EQ(form->control_caption(u"lblFilled"), u"[录入修改]林书远");
  EXPECT_EQ(form->control_caption(u"lblSplit"), u"林书远");
  EXPECT_FALSE(form->join_label_pieces(u"lblSplit"));  // one control now
  // The codes written later stay hidden; the visible values do not hide.
  for (const char16_t* code : {u"S_3008", u"S_3010"}) {
    form->set_bookmark_text(code, u"2");
    EXPECT_TRUE(form->bookmark_hidden(code)) << text::to_utf8(code);
  }
  form->set_bookmark_text(u"S_3010_1", u"汉族");
  EXPECT_FALSE(form->bookmark_hidden(u"S_3010_1"));
  // Repaired once, nothing is left to repair.
  form->save();
  document::Application::instance().close_all();
  auto again = document::Document::open(root / "saved.docx");
  EXPECT_TRUE(again->bookmark_hidden(u"S_3010"));
  EXPECT_FALSE(host::repair_as_installed_template(*again, host::Installation::at(root.path())));
  document::Application::instance().close_all();
}

}  // namespace
