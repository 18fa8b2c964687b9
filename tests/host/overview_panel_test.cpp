// The 完成情况 panel on both templates: a row per area in form order, each
// with its state for screen readers too, the count above them; it follows a
// change, a tick and its undo; a click or Enter on a row goes to the area in
// the form and opens nothing; the View menu shows and hides it.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "check/edition_check_tables.h"
#include "host/app/form_window.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/check/check_fill.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/recording_objects.h"

namespace {

namespace fs = std::filesystem;

struct Edition {
  const char* name;     // the template's file name, without .docx
  const char16_t* stamp;
  int areas;
};
void PrintTo(const Edition& e, std::ostream* os) { *os << e.name; }

class OverviewPanelTest : public ::testing::TestWithParam<Edition> {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    file = folder.path() / (std::string(GetParam().name) + ".docx");
    fs::copy_file(fs::path(FD_FORMS_DIR) / file.filename(), file);
  }
  void TearDown() override { document::Application::instance().close_all(); }

  static QStringList row_texts(const host::OverviewPanel& panel) {
    QStringList rows;
    for (int i = 0; i < panel.list()->count(); ++i) rows << panel.list()->item(i)->text();
    return rows;
  }
  // What a screen reader says for row `i`.
  static QString spoken(const host::OverviewPanel& panel, int i) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(panel.list());
    for (int c = 0; list && c < list->childCount(); ++c) {
      QAccessibleInterface* cell = list->child(c);
      if (cell && cell->role() == QAccessible::ListItem && c == i) return cell->text(QAccessible::Name);
    }
    return {};
  }
  static int row_of(const host::OverviewPanel& panel, const QString& area) {
    for (int i = 0; i < panel.list()->count(); ++i)
      if (panel.list()->item(i)->data(Qt::AccessibleTextRole).toString().startsWith(area + QStringLiteral("："))) return i;
    return -1;
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }

  fixtures::ScratchDir folder;
  fs::path file;
  host_test::RecordingObjects objects;
};

TEST_P(OverviewPanelTest, ShowsEachAreaAndFollowsTheForm) {
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  host::OverviewPanel& panel = *window.overview();
  const int areas = GetParam().areas;
  ASSERT_EQ(panel.list()->count(), areas);
  EXPECT_EQ(panel.heading(), QStringLiteral("还差 %1 项").arg(areas));
  EXPECT_EQ(panel.windowTitle(), QStringLiteral("完成情况"));
  const QStringList rows = row_texts(panel);
  for (int i = 0; i < areas; ++i) {
    EXPECT_EQ(rows.count(rows[i]), 1) << rows[i].toStdString();  // every area once
    EXPECT_TRUE(spoken(panel, i).endsWith(QStringLiteral("：未填写"))) << spoken(panel, i).toStdString();
  }
  EXPECT_EQ(spoken(panel, 0), QStringLiteral("投送的一级学科：未填写"));
  const int name_row = row_of(panel, QStringLiteral("基本信息"));
  ASSERT_GE(name_row, 0);

  // A change to the form: the row and the count follow once the window redraws.
  auto doc = window.session()->document();
  doc->set_control_caption(u"lblName", u"张三");
  settle();
  EXPECT_EQ(panel.heading(), QStringLiteral("还差 %1 项").arg(areas - 1));
  EXPECT_EQ(spoken(panel, name_row), QStringLiteral("基本信息：已填写"));
  EXPECT_TRUE(panel.list()->item(name_row)->text().contains(QStringLiteral("已填写")));

  // Every area filled: said plainly.
  const auto table = check::check_table_of_edition(GetParam().stamp);
  ASSERT_TRUE(table);
  for (const check::Check& c : *table) check_test::fill(*doc, c);
  settle();
  EXPECT_EQ(panel.heading(), QStringLiteral("已全部填写"));
  for (int i = 0; i < areas; ++i) EXPECT_TRUE(spoken(panel, i).endsWith(QStringLiteral("：已填写")));
}

TEST_P(OverviewPanelTest, AClickOrEnterGoesToTheAreaAndOpensNothing) {
  host::FormWindow window(objects);
  window.show();
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  host::OverviewPanel& panel = *window.overview();
  // Beside the page in the window's usual width, hidden in one too narrow
  // (the offscreen screen is 800 wide).
  EXPECT_TRUE(panel.fits_beside(window.view()->lineWrapColumnOrWidth(), 980));
  EXPECT_FALSE(panel.fits_beside(window.view()->lineWrapColumnOrWidth(), 800));
  EXPECT_FALSE(panel.isVisible());
  QAction* toggle = window.findChild<QAction*>(QStringLiteral("show_overview"));
  ASSERT_NE(toggle, nullptr);
  toggle->trigger();
  ASSERT_TRUE(panel.isVisible());
  const std::string protection_before = std::to_string(window.session()->document()->protection_type());
  const int last = panel.list()->count() - 1;
  QListWidget* list = panel.list();
  window.view()->verticalScrollBar()->setValue(0);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(last)).center());
  auto& selection = document::Application::instance().selection();
  const text::Text project_target = GetParam().areas == 11 ? u"WP_8" : u"WP_11";
  EXPECT_EQ(selection.bookmark(), project_target);
  EXPECT_GT(window.view()->verticalScrollBar()->value(), 0);  // the project comes last in the form
  const auto at = window.rendered().bookmarks.find(QString::fromStdU16String(project_target));
  ASSERT_NE(at, window.rendered().bookmarks.end());
  EXPECT_EQ(window.view()->textCursor().position(), at->second.start);

  // By keyboard: up to the top, Enter.
  list->setFocus();
  QTest::keyClick(list, Qt::Key_Home);
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(selection.bookmark(), u"WP_1");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(objects.calls.empty());  // no binding ran, no dialog
  EXPECT_EQ(std::to_string(window.session()->document()->protection_type()), protection_before);
  EXPECT_TRUE(window.session()->document()->saved());

  // The View menu hides it again; the next form leaves it as the user chose.
  toggle->trigger();
  EXPECT_FALSE(panel.isVisible());
  window.resize(1200, 800);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  EXPECT_FALSE(panel.isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, OverviewPanelTest,
                         ::testing::Values(Edition{"Kelvane", u"special", 6}, Edition{"Tavrin", u"general", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// The general form's tick and its undo: the secrecy row follows both.
TEST(OverviewPanelTick, FollowsATickAndItsUndo) {
  automation::enter_apartment();
  fixtures::ScratchDir folder;
  const fs::path file = folder.path() / "Tavrin.docx";
  fs::copy_file(fs::path(FD_FORMS_DIR) / "Tavrin.docx", file);
  host_test::RecordingObjects objects;
  host::FormWindow window(objects);
  ASSERT_TRUE(window.open_form(QString::fromStdString(file.string())));
  const host::OverviewPanel& panel = *window.overview();
  auto secrecy = [&] { return panel.list()->item(1)->data(Qt::AccessibleTextRole).toString(); };
  EXPECT_EQ(secrecy(), QStringLiteral("是否涉密：未填写"));
  window.activate(host::to_url({host::FormLink::Kind::checkbox, QStringLiteral("lab_3006_2")}));
  EXPECT_EQ(secrecy(), QStringLiteral("是否涉密：已填写"));
  EXPECT_EQ(panel.heading(), QStringLiteral("还差 10 项"));
  window.undo();
  EXPECT_EQ(secrecy(), QStringLiteral("是否涉密：未填写"));
  window.redo();
  EXPECT_EQ(secrecy(), QStringLiteral("是否涉密：已填写"));
  document::Application::instance().close_all();
}

}  // namespace
