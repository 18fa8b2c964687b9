// The form in the window as an applicant uses it without the mouse and with
// a screen reader: the status bar's words, the keyboard, the accessible
// areas, the paper under a dark theme, the free-text editor.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include "host/app/form_window.h"
#include "host/app/free_text_editor.h"
#include "host/bindings/bindings.h"
#include "platform/automation/object.h"
#include "platform/document/application.h"
#include "tests/fixtures/accessible_tree.h"
#include "tests/fixtures/docx_builder.h"
#include "tests/host/next_modal.h"
#include "tests/host/recording_objects.h"
#include "tests/fixtures/scratch_dir.h"
#include "tests/host/small_form.h"

namespace {

namespace fs = std::filesystem;
using host::FormLink;

// A form long enough to scroll: a heading, forty rows of a table with a
// caption cell each, an entry label, a check box, and a free-text area.
void write_long_form(const fs::path& file) {
  fixtures::DocxBuilder b;
  b.paragraph({fixtures::run("一、基本信息")}, "<w:outlineLvl w:val=\"0\"/>");
  std::vector<std::vector<fixtures::Cell>> rows;
  rows.push_back({fixtures::cell("申请者"), fixtures::cell({fixtures::label("lblUserName", "[录入修改]")})});
  for (int r = 0; r < 40; ++r)
    rows.push_back({fixtures::cell("项目 " + std::to_string(r + 1)), fixtures::cell({fixtures::bookmark("S_" + std::to_string(4000 + r), "")})});
  rows.push_back({fixtures::cell("是否在职"), fixtures::cell({fixtures::checkbox("ckbZZ", false), fixtures::run("是")})});
  b.table(rows);
  b.paragraph({fixtures::run("其他情况："), fixtures::bookmark_start("WP_3"), fixtures::bookmark_end("WP_3")});
  b.body_xml(
      "<w:sdt><w:sdtPr><w:alias w:val=\"area_S_1015\"/><w:tag w:val=\"area_S_1015\"/><w:richText/></w:sdtPr>"
      "<w:sdtContent><w:p><w:bookmarkStart w:id=\"900\" w:name=\"S_1015\"/><w:bookmarkEnd w:id=\"900\"/></w:p>"
      "</w:sdtContent></w:sdt>");
  b.part("formdesk/bindings.xml", std::string(bindings::content_type),
         "<bindings xmlns=\"urn:formdesk:bindings\" edition=\"special\">"
         "<object id=\"qvd\" progid=\"Brenlow.Tavrin\"/>"
         "<binding control=\"lblUserName\"><call object=\"qvd\" member=\"ShowForm_SQZ\"/></binding>"
         "</bindings>");
  b.write(file);
}

class FormViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    automation::enter_apartment();
    file = folder.path() / "long.docx";
    write_long_form(file);
    objects.add_member(u"ShowForm_SQZ", 0, [](auto&) {
      document::Application::instance().selection().go_to_bookmark(u"WP_3");
      return automation::Variant();
    });
    window = std::make_unique<host::FormWindow>(objects);
    window->resize(700, 500);
    window->show();
    ASSERT_TRUE(window->open_form(QString::fromStdString(file.string())));
    QApplication::setActiveWindow(window.get());
    window->view()->setFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    window.reset();
    document::Application::instance().close_all();
  }

  host::FormView* view() const { return window->view(); }
  QString status() const { return window->statusBar()->currentMessage(); }
  int area(FormLink::Kind kind, const char* name) const {
    const auto& areas = window->rendered().areas;
    for (std::size_t i = 0; i < areas.size(); ++i)
      if (areas[i].link.kind == kind && areas[i].link.name == QLatin1String(name)) return static_cast<int>(i);
    return -1;
  }

  fixtures::ScratchDir folder;
  fs::path file;
  host_test::RecordingObjects objects;
  std::unique_ptr<host::FormWindow> window;
};

}  // namespace

TEST_F(FormViewTest, TheStatusBarSaysWhatAClickDoesInTheFormsWords) {
  struct Case {
    FormLink link;
    QString says;
  };
  const Case cases[] = {
      {{FormLink::Kind::control, "lblUserName"}, "单击填写“申请者”"},
      {{FormLink::Kind::checkbox, "ckbZZ"}, "单击勾选或取消勾选“是否在职 是”"},
      {{FormLink::Kind::free_text, "S_1015"}, "单击输入“其他情况”"},
  };
  for (const Case& c : cases) {
    emit view()->highlighted(host::to_url(c.link));
    EXPECT_EQ(status(), c.says);
  }
}

TEST_F(FormViewTest, TheKeyboardWalksTheAreasAndDoesWhatAClickDoes) {
  QScrollBar* bar = view()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  QTest::keyClick(view(), Qt::Key_Tab);
  EXPECT_EQ(view()->focused_area(), area(FormLink::Kind::control, "lblUserName"));
  EXPECT_EQ(status(), QStringLiteral("单击填写“申请者”"));

  // The focused area wears a frame drawn in a colour of its own.
  const QImage shot = view()->viewport()->grab().toImage();
  const QRect at = view()->area_rects(view()->focused_area()).front().adjusted(-2, -1, 2, 1);
  EXPECT_EQ(shot.pixelColor(at.left(), at.center().y()), QColor(0x0b, 0x3d, 0x91));

  QTest::keyClick(view(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(objects.calls.size(), 1u);
  EXPECT_EQ(objects.calls[0].member, u"ShowForm_SQZ");

  QTest::keyClick(view(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), bar->maximum());
  QTest::keyClick(view(), Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  QTest::keyClick(view(), Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), std::min(bar->pageStep(), bar->maximum()));
  QTest::keyClick(view(), Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), 0);

  // Space on the check box ticks it.
  view()->focus_area(area(FormLink::Kind::checkbox, "ckbZZ"));
  QTest::keyClick(view(), Qt::Key_Space);
  QApplication::processEvents();
  EXPECT_TRUE(window->session()->document()->checkbox_value(u"ckbZZ"));
}

// The cell of an entry area is all of it the target: a click beside the
// area's text opens its dialog and the status bar says so; a click in the
// caption's cell does nothing.
TEST_F(FormViewTest, AClickAnywhereInAnEntryCellIsAClickOnTheEntry) {
  const QRect text = view()->area_rects(area(FormLink::Kind::control, "lblUserName")).front();
  const QPoint beside(text.right() + 30, text.center().y());
  ASSERT_TRUE(view()->anchorAt(beside).isEmpty());
  QTest::mouseMove(view()->viewport(), beside);
  EXPECT_EQ(status(), QStringLiteral("单击填写“申请者”"));
  EXPECT_EQ(view()->viewport()->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(text.left() - 40, text.center().y()));
  QApplication::processEvents();
  EXPECT_TRUE(objects.calls.empty());
  QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
  QApplication::processEvents();
  ASSERT_EQ(objects.calls.size(), 1u);
  EXPECT_EQ(objects.calls[0].member, u"ShowForm_SQZ");
}

// A binding that jumps to a place further down (as a failed check jumps to
// what is missing) leaves that place in the upper third of the view.
TEST_F(FormViewTest, AJumpLeavesThePlaceInTheUpperThirdOfTheView) {
  objects.add_member(u"ShowForm_SQZ", 0, [](auto&) {
    document::Application::instance().selection().go_to_bookmark(u"S_4025");
    return automation::Variant();
  });
  window->activate(host::to_url({FormLink::Kind::control, QStringLiteral("lblUserName")}));
  QApplication::processEvents();
  QTextCursor at(view()->document());
  at.setPosition(window->rendered().bookmarks.at(QStringLiteral("S_4025")).start);
  const int y = view()->cursorRect(at).top();
  const int height = view()->viewport()->height();
  EXPECT_GT(y, height / 6) << "at " << y << " of " << height;
  EXPECT_LT(y, height / 2) << "at " << y << " of " << height;
}

// The page's context menu on an area offers copying, never the internal
// address of the area's link; scrolled away from under the mouse, the
// area's hint leaves the status bar.
TEST_F(FormViewTest, NoInternalNamesInTheContextMenuAndNoStaleHintAfterScrolling) {
  const QRect text = view()->area_rects(area(FormLink::Kind::control, "lblUserName")).front();
  QContextMenuEvent menu_event(QContextMenuEvent::Mouse, text.center(), view()->viewport()->mapToGlobal(text.center()));
  QApplication::sendEvent(view()->viewport(), &menu_event);
  QMenu* menu = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
  ASSERT_NE(menu, nullptr);
  QStringList offered;
  for (QAction* a : menu->actions()) offered << a->text();
  EXPECT_FALSE(offered.join(' ').contains(QStringLiteral("链接"))) << offered.join(' ').toStdString();
  EXPECT_FALSE(offered.join(' ').contains(QStringLiteral("Link"))) << offered.join('|').toStdString();
  menu->close();
  QApplication::clipboard()->clear();

  QCursor::setPos(view()->viewport()->mapToGlobal(text.center()));
  QTest::mouseMove(view()->viewport(), text.center());
  ASSERT_EQ(status(), QStringLiteral("单击填写“申请者”"));
  view()->verticalScrollBar()->setValue(view()->verticalScrollBar()->maximum());
  QApplication::processEvents();
  EXPECT_NE(status(), QStringLiteral("单击填写“申请者”"));
}

TEST_F(FormViewTest, ScreenReadersSeeEveryAreaByItsCaptionAndCanOpenIt) {
  const auto tree = fixtures::accessible_tree(window.get());
  std::vector<std::pair<QAccessible::Role, QString>> areas;
  QAccessibleInterface* entry = nullptr;
  for (const auto& node : tree) {
    QAccessibleInterface* parent = node.node->parent();
    if (parent && parent->object() == view()) {
      areas.emplace_back(node.role, node.name);
      EXPECT_TRUE(node.node->state().focusable) << node.name.toStdString();
      if (node.name.startsWith(QStringLiteral("申请者"))) entry = node.node;
    }
  }
  // A button carries what is filled in in its name: AT-SPI reads nothing else.
  EXPECT_EQ(areas, (std::vector<std::pair<QAccessible::Role, QString>>{
                       {QAccessible::Button, "申请者：[录入修改]"},
                       {QAccessible::CheckBox, "是否在职 是"},
                       {QAccessible::Button, "其他情况：（单击此处输入）"}}));
  // Nothing a screen reader can press or tick is unnamed (the toolbars'
  // buttons included); the status bar's message is its name.
  for (const auto& node : tree)
    if (node.role == QAccessible::Button || node.role == QAccessible::PushButton || node.role == QAccessible::CheckBox ||
        node.role == QAccessible::ToolBar)
      EXPECT_FALSE(node.name.isEmpty()) << node.object_name.toStdString() << " role " << node.role;
  window->statusBar()->showMessage(QStringLiteral("检查通过，可以生成打印稿。"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window->statusBar())->text(QAccessible::Name),
            QStringLiteral("检查通过，可以生成打印稿。"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->text(QAccessible::Value), QStringLiteral("[录入修改]"));
  EXPECT_EQ(entry->text(QAccessible::Description), QStringLiteral("单击填写“申请者”"));
  ASSERT_NE(entry->actionInterface(), nullptr);
  entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QApplication::processEvents();
  ASSERT_EQ(objects.calls.size(), 1u);
}

TEST_F(FormViewTest, ThePageStaysWhiteWithDarkTextUnderADarkTheme) {
  QPalette dark;
  dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
  dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
  dark.setColor(QPalette::Text, Qt::white);
  dark.setColor(QPalette::WindowText, Qt::white);
  const QPalette before = QApplication::palette();
  QApplication::setPalette(dark);
  host::FormWindow dark_window(objects);
  dark_window.resize(700, 500);
  dark_window.show();
  ASSERT_TRUE(dark_window.open_form(QString::fromStdString(file.string())));
  QApplication::processEvents();
  const QPalette page = dark_window.view()->viewport()->palette();
  EXPECT_EQ(page.color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(page.color(QPalette::Text), QColor(Qt::black));
  const QImage shot = dark_window.view()->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(shot.width() / 2, 4), QColor(Qt::white));
  // The heading and a caption are drawn in ink: the darkest pixel of their
  // text is dark, not the theme's light text colour.
  for (const QString& words : {QStringLiteral("一、基本信息"), QStringLiteral("申请者")}) {
    const QTextCursor found = dark_window.view()->document()->find(words);
    ASSERT_FALSE(found.isNull()) << words.toStdString();
    QTextCursor start = found, end = found;
    start.setPosition(found.selectionStart());
    end.setPosition(found.selectionEnd());
    const QRect text = dark_window.view()->cursorRect(start).united(dark_window.view()->cursorRect(end));
    int darkest = 255;
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x)
        if (shot.rect().contains(x, y)) darkest = std::min(darkest, shot.pixelColor(x, y).lightness());
    EXPECT_LT(darkest, 80) << words.toStdString();
  }
  QApplication::setPalette(before);
}

TEST_F(FormViewTest, TheFreeTextEditorNamesItsFieldAndTheViewStaysWhereItWas) {
  QScrollBar* bar = view()->verticalScrollBar();
  bar->setValue(bar->maximum() / 2);
  const int scrolled = bar->value();
  document::Application::instance().selection().go_to_bookmark(u"WP_3");
  QString title;
  host_test::on_next_modal<host::FreeTextEditor>([&](host::FreeTextEditor* editor) {
    title = editor->windowTitle();
    auto* edit = editor->findChild<QPlainTextEdit*>(QStringLiteral("text"));
    edit->setFocus();
    edit->setPlainText(QStringLiteral("第一段"));
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);  // Ctrl+Enter is OK
  });
  window->activate(host::to_url({FormLink::Kind::free_text, QStringLiteral("S_1015")}));
  EXPECT_EQ(title, QStringLiteral("填写：其他情况"));
  EXPECT_EQ(window->session()->free_text(u"S_1015"), u"第一段");
  EXPECT_EQ(bar->value(), scrolled);
}

TEST_F(FormViewTest, EscInTheFreeTextEditorAsksBeforeThrowingAwayWhatWasTyped) {
  QStringList asked;
  host_test::on_next_modal<host::FreeTextEditor>([&](host::FreeTextEditor* editor) {
    auto* edit = editor->findChild<QPlainTextEdit*>(QStringLiteral("text"));
    edit->setPlainText(QStringLiteral("草稿"));
    // No: the editor stays with the text; then Yes throws it away.
    host_test::on_next_modal<QMessageBox>([&, editor](QMessageBox* box) {
      asked << box->text();
      box->button(QMessageBox::No)->click();
      QTimer::singleShot(0, editor, [&, editor] {
        asked << (editor->isVisible() ? "still open" : "closed");
        host_test::on_next_modal<QMessageBox>([](QMessageBox* again) { again->button(QMessageBox::Yes)->click(); });
        QTest::keyClick(editor, Qt::Key_Escape);
      });
    });
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  window->activate(host::to_url({FormLink::Kind::free_text, QStringLiteral("S_1015")}));
  EXPECT_EQ(asked, (QStringList{"放弃已输入的内容吗？", "still open"}));
  EXPECT_TRUE(window->session()->free_text(u"S_1015").empty());
}
