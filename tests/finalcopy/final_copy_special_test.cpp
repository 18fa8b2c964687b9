// The special edition's award row written before the other award rows: a
// failure there leaves the rest of the copy unwritten.

#include <gtest/gtest.h>

#include "finalcopy/macro_warning.h"
#include "tests/finalcopy/final_copy_fixture.h"

using ui::script::Action;
namespace fs = std::filesystem;

namespace {

class FinalCopy : public finalcopy_test::FinalCopyTest {};
using finalcopy_test::plain;
using finalcopy_test::utf8;


}  // namespace

// A control missing from the copy ends the conversion at its step: the
// steps before it are written, the later ones not, and the copy stays open,
// protected for comments only and saved. No PDF, no print question.
TEST_F(FinalCopy, AMissingAwardRowEndsTheConversionThereAndLeavesTheCopyOpen) {
  open_form("lblCGJLQK_3201");
  run({Action::click(u"Command1"), Action::answer_yes()});
  const auto shown = messages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].starts_with("处理失败！（原因：")) << shown[0];
  EXPECT_NE(shown[0].find("lblCGJLQK_3201"), std::string::npos) << shown[0];
  // It says where the copy that did not become the final copy is; nothing
  // has the final copy's name.
  const std::string unfinished = unfinished_copy().string();
  EXPECT_TRUE(shown[0].ends_with("）\n没有完成的副本是“" + unfinished + "”，它不是最终的副本。")) << shown[0];
  EXPECT_FALSE(fs::exists(default_copy()));

  ASSERT_EQ(document::Application::instance().documents().size(), 1u);
  auto copy = document::Application::instance().active_document();
  EXPECT_EQ(copy->full_name(), unfinished_copy());
  EXPECT_EQ(copy->protection_type(), document::allow_only_comments);
  EXPECT_TRUE(copy->saved());
  EXPECT_EQ(plain(copy->bookmark_text(u"S_3197")), utf8(fixtures::filled_caption(u"lblJJZZQK_3197")));
  for (const char16_t* later : {u"S_3201", u"S_3160", u"S_3188", u"S_4001"})
    EXPECT_EQ(plain(copy->bookmark_text(later)), "书签" + utf8(later)) << utf8(later);
  EXPECT_EQ(copy->bookmark_text(u"SBM"), u"");
  EXPECT_EQ(copy->bookmark_text(u"JCH"), finalcopy::macro_warning_text());
  EXPECT_TRUE(printing.pdfs.empty());
  EXPECT_TRUE(printing.ready.empty());
  EXPECT_TRUE(printing.printed.empty());
}
