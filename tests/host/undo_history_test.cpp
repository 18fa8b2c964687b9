// How far undo reaches: the newest hundred versions of the form are kept.

#include <gtest/gtest.h>

#include "host/app/undo_history.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/small_form.h"

namespace {

text::Text nth(int n) { return u"第" + text::number(n) + u"次"; }

TEST(UndoHistory, KeepsTheNewestHundredVersions) {
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  const auto file = folder.path() / "form.docx";
  host_test::write_small_form(file);
  auto doc = document::Document::open(file);
  host::UndoHistory history;
  history.reset(*doc);
  for (int n = 1; n <= 150; ++n) {
    doc->set_bookmark_text(u"S_3072", nth(n));
    ASSERT_TRUE(history.record(*doc));
  }
  int undone = 0;
  while (history.can_undo()) {
    history.undo(*doc);
    ++undone;
  }
  EXPECT_EQ(undone, 99);
  EXPECT_EQ(doc->bookmark_text(u"S_3072"), nth(51));  // versions 51 to 150
  while (history.can_redo()) history.redo(*doc);
  EXPECT_EQ(doc->bookmark_text(u"S_3072"), nth(150));
  doc->close();
}

}  // namespace
