// XWQK in Qt widgets: the twelve boxes in a grid under their headings
// beside their degrees, the window at the system's default position (not
// centred), Enter pressing OK and Esc closing without a write.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "core/form_object.h"
#include "editions/general/xwqk.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/qt_widgets.h"
#include "tests/dialogs/xwqk_section.h"
#include "tests/fixtures/accessible_tree.h"

using dialogs_test::child;
using dialogs_test::type_into;
using dialogs_test::when_dialog_shows;

namespace {

class XwqkQt : public dialogs_test::DialogTest {
 protected:
  XwqkQt() : DialogTest(dialogs_test::xwqk_section) {}
};

}  // namespace

TEST_F(XwqkQt, EachBoxStandsUnderItsHeadingBesideItsDegree) {
  open({.captions = {{"lblXWQK", "1998-07"}}, .bookmarks = {{"S_3025", "某所"}}});
  general::XWQK form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("学位情况"));
  const char* headings[] = {"Label1", "Label2", "Label3", "Label4"};
  const char* degrees[] = {"Label5", "Label6", "Label7"};
  for (std::size_t i = 0; i < dialogs_test::xwqk_storage.size(); ++i) {
    SCOPED_TRACE(i);
    auto* edit = child<QLineEdit>(&dialog, QString::fromUtf16(dialogs_test::xwqk_storage[i].first));
    const QRect box = edit->geometry();
    const QRect heading = child<QLabel>(&dialog, headings[i % 4])->geometry();
    const QRect degree = child<QLabel>(&dialog, degrees[i / 4])->geometry();
    EXPECT_TRUE(box.left() <= heading.center().x() && heading.center().x() <= box.right());
    EXPECT_LT(heading.bottom(), box.top());
    EXPECT_TRUE(box.top() <= degree.center().y() && degree.center().y() <= box.bottom());
    EXPECT_LT(degree.right(), box.left());
  }
  EXPECT_EQ(child<QLineEdit>(&dialog, "txtXS_NY")->text(), QStringLiteral("1998-07"));
  EXPECT_EQ(child<QLineEdit>(&dialog, "txtSS_DW")->text(), QStringLiteral("某所"));
  EXPECT_EQ(child<QLabel>(&dialog, "Label4")->text(), QStringLiteral("导   师"));
  EXPECT_TRUE(child<QPushButton>(&dialog, "btnInfo")->isDefault());
  form.unload();
}

TEST_F(XwqkQt, ScreenReadersHearEachBoxByItsDegreeAndColumn) {
  open();
  general::XWQK form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  const auto tree = fixtures::accessible_tree(&dialog);
  const char* degrees[] = {"学士", "硕士", "博士"};
  const char* columns[] = {"获得年月", "授予学位单位", "专业", "导师"};
  for (std::size_t i = 0; i < dialogs_test::xwqk_storage.size(); ++i) {
    const QString object = QString::fromUtf16(dialogs_test::xwqk_storage[i].first);
    const fixtures::AccessibleNode* node = fixtures::find_node(tree, object);
    ASSERT_NE(node, nullptr) << object.toStdString();
    EXPECT_EQ(node->name, QString::fromUtf8(degrees[i / 4]) + ' ' + QString::fromUtf8(columns[i % 4]))
        << object.toStdString();
  }
  EXPECT_EQ(fixtures::find_node(tree, "btnInfo")->name, QStringLiteral("确定"));
  form.unload();
}

TEST_F(XwqkQt, OpensAtTheSystemsDefaultPositionNotCentred) {
  open();
  QWidget owner;
  owner.setGeometry(200, 150, 900, 700);
  owner.show();
  for (QWidget* parent : {&owner, static_cast<QWidget*>(nullptr)}) {
    SCOPED_TRACE(parent ? "with an owner" : "alone");
    general::XWQK form;
    form.load();
    ui::qt::FormDialog dialog(form, parent);
    dialog.show();
    const QRect area = dialog.screen()->availableGeometry();
    const QPoint expected = (parent ? owner.geometry().topLeft() : area.topLeft()) + QPoint(40, 40);
    EXPECT_EQ(dialog.pos(), expected);
    const QRect centre = parent ? owner.geometry() : area;
    EXPECT_NE(dialog.geometry().center(), centre.center());
    form.unload();
  }
}

TEST_F(XwqkQt, EnterPressesOkAndEscClosesWithoutWriting) {
  open();
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt(qt);
  auto play = [&](int key) {
    when_dialog_shows([key](QWidget* dialog) {
      auto* doctor = dialog->findChild<QLineEdit*>("txtBS_DS");
      doctor->setFocus();
      type_into(doctor, QStringLiteral("王五"));
      QTest::keyClick(doctor, static_cast<Qt::Key>(key));
    });
    automation::make_object<core::FormObject>()->ShowForm_XWQK();
  };
  play(Qt::Key_Escape);
  EXPECT_TRUE(read_file() == file_bytes_at_open) << "saved";
  play(Qt::Key_Return);
  EXPECT_EQ(doc->bookmark_text(u"S_3031"), u"王五");
  EXPECT_EQ(doc->control_caption(u"lblXWQK"), u"[录入修改]");
  EXPECT_FALSE(read_file() == file_bytes_at_open) << "not saved";
}
