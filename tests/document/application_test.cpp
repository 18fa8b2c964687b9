#include "platform/document/application.h"
#include "tests/document/doc_test_support.h"

using namespace fixtures;
using doctest::error_of;
using text::Text;

namespace {

struct ApplicationTest : ::testing::Test {
  document::Application& app = document::Application::instance();
  ScratchDir dir;
  void SetUp() override {
    app.close_all();
    DocxBuilder b;
    b.paragraph({bookmark("WP_4", ""), bookmark("WP_5", "")});
    b.write(dir / "a.docx");
    b.write(dir / "b.docx");
  }
  void TearDown() override { app.close_all(); }
};

TEST_F(ApplicationTest, OpenActivatesAndOpeningAgainReturnsTheSameDocument) {
  EXPECT_FALSE(app.has_active_document());
  const auto e = error_of([&] { app.active_document(); });
  EXPECT_EQ(e.number(), automation::error::no_document);
  EXPECT_EQ(e.description(), u"该命令无效，因为没有打开的文档。");

  auto a = app.open(dir / "a.docx");
  auto b = app.open(dir / "b.docx");
  EXPECT_EQ(app.active_document(), b);
  EXPECT_EQ(app.open(dir.path() / "." / "a.docx"), a);
  EXPECT_EQ(app.active_document(), a);
  EXPECT_EQ(app.documents().size(), 2u);

  bool closed = false;
  a->add_observer([&](const document::DocumentEvent& ev) {
    closed = closed || ev.kind == document::DocumentEvent::Kind::closed;
  });
  app.close(a);
  EXPECT_TRUE(closed);
  EXPECT_EQ(app.active_document(), b);
  app.close(b);
  EXPECT_FALSE(app.has_active_document());
}

TEST_F(ApplicationTest, GoToMovesTheSelectionAndAMissingBookmarkLeavesIt) {
  auto a = app.open(dir / "a.docx");
  std::vector<Text> jumps;
  app.selection().add_observer([&](const Text& b) { jumps.push_back(b); });
  app.selection().go_to_bookmark(u"WP_4");
  const auto e = error_of([&] { app.selection().go_to_bookmark(u"WP_99"); });
  EXPECT_EQ(e.number(), automation::error::collection_member_missing);
  EXPECT_NE(e.description().find(u"WP_99"), Text::npos);
  EXPECT_EQ(app.selection().bookmark(), u"WP_4");
  EXPECT_EQ(app.selection().document(), a);
  EXPECT_EQ(jumps, std::vector<Text>{u"WP_4"});
  app.close(a);
  EXPECT_EQ(error_of([&] { app.selection().go_to_bookmark(u"WP_4"); }).number(),
            automation::error::no_document);
}

}  // namespace
