// ZYXL in Qt widgets: its rows laid out as declared (the period on one
// line, each box beside its caption and heard by it), Tab in row order, and a row filled
// with the keyboard alone: Enter presses OK, Esc closes without writing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/form_object.h"
#include "editions/special/zyxl.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/qt_widgets.h"
#include "tests/dialogs/zyxl_section.h"

using dialogs_test::child;
using dialogs_test::type_into;
using dialogs_test::when_dialog_shows;

namespace {

class ZyxlQt : public dialogs_test::DialogTest {
 protected:
  ZyxlQt() : DialogTest(dialogs_test::zyxl_section) {}
  void show_first_row() {
    std::vector<automation::Variant> args{automation::Variant(std::int16_t(3019)),
                                          automation::Variant(label(u"lblXL_3019"))};
    automation::make_object<core::FormObject>()->call(u"ShowForm_ZYXL", args);
  }
};

QRect place(QWidget* w, QWidget* dialog) { return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()); }

// Tab from the focused widget: the objectName of each widget it reaches.
QStringList tab_through(int presses) {
  QStringList reached;
  for (int i = 0; i < presses; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached << QApplication::focusWidget()->objectName();
  }
  return reached;
}

}  // namespace

TEST_F(ZyxlQt, RowsAreLaidOutAsDeclaredEachControlIsHeardByItsLabelsAndTabFollowsThem) {
  open(dialogs_test::first_study_row("2001-09 至 2005-07", {{"S_3021", "学士"}}));
  special::ZYXL form;
  form.Num = 3019;
  form.QZSJ_Object = label(u"lblXL_3019");
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("主要学习经历"));
  EXPECT_EQ(child<QComboBox>(&dialog, "Combo3")->currentText(), QStringLiteral("2005"));
  EXPECT_EQ(child<QLineEdit>(&dialog, "txtZYXL_SXZY")->text(), QStringLiteral("学士"));
  EXPECT_TRUE(child<QPushButton>(&dialog, "btnAdd")->isDefault());

  // The period on one line, left to right, as it reads: 1960 年 01 月 至 1960 年 01 月.
  const char* period[] = {"Label1", "Combo1", "Label2", "Combo2", "Label3", "Label4", "Combo3", "Label5", "Combo4", "Label6"};
  for (std::size_t i = 1; i < std::size(period); ++i) {
    const QRect before = place(child<QWidget>(&dialog, period[i - 1]), &dialog);
    const QRect here = place(child<QWidget>(&dialog, period[i]), &dialog);
    EXPECT_LT(before.right(), here.left()) << period[i];
    EXPECT_NEAR(before.center().y(), here.center().y(), 2) << period[i];
  }
  // Each box on the line of its caption, the lines in order.
  const std::pair<const char*, const char*> rows[] = {
      {"Label7", "txtZYXL_BYYX"}, {"Label8", "txtZYXL_SXZY"}, {"Label9", "txtZYXL_XW"}, {"Label10", "txtZYXL_DSMC"}};
  int last_y = place(child<QWidget>(&dialog, "Combo1"), &dialog).center().y();
  for (auto [caption, box] : rows) {
    const QRect c = place(child<QWidget>(&dialog, caption), &dialog);
    const QRect b = place(child<QWidget>(&dialog, box), &dialog);
    EXPECT_LT(c.right(), b.left()) << box;
    EXPECT_NEAR(c.center().y(), b.center().y(), 2) << box;
    EXPECT_GT(b.center().y(), last_y) << box;
    last_y = b.center().y();
  }
  EXPECT_EQ(child<QLabel>(&dialog, "Label8")->text(), QStringLiteral("学    位："));
  // The box named txtZYXL_SXZY is heard as the degree, txtZYXL_XW as the subject.
  dialogs_test::expect_heard(&dialog, {{"Combo1", "起止时间 年"}, {"Combo2", "起止时间 月"}, {"Combo3", "至 年"},
                                       {"Combo4", "至 月"}, {"txtZYXL_BYYX", "毕业院校"}, {"txtZYXL_SXZY", "学位"},
                                       {"txtZYXL_XW", "所学专业"}, {"txtZYXL_DSMC", "导师姓名"}, {"btnAdd", "确定"},
                                       {"Command1", "清除"}, {"btnClose", "关闭"}});

  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  child<QWidget>(&dialog, "Combo1")->setFocus();
  EXPECT_EQ(tab_through(10), QStringList({"Combo2", "Combo3", "Combo4", "txtZYXL_BYYX", "txtZYXL_SXZY", "txtZYXL_XW",
                                          "txtZYXL_DSMC", "btnAdd", "Command1", "btnClose"}));
  form.unload();
}

TEST_F(ZyxlQt, TheKeyboardAloneFillsARowAndEscWritesNothing) {
  open();
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt(qt);
  auto play = [&](Qt::Key last_key) {
    when_dialog_shows([last_key](QWidget* dialog) {
      // The end year one later than the start (both lists open at 1960),
      // then the institution, then the key.
      dialog->findChild<QWidget*>("Combo3")->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      type_into(QApplication::focusWidget(), QStringLiteral("北京大学"));
      QTest::keyClick(QApplication::focusWidget(), last_key);
    });
    show_first_row();
  };
  play(Qt::Key_Escape);
  EXPECT_TRUE(read_file() == file_bytes_at_open) << "saved";
  EXPECT_EQ(doc->control_caption(u"lblXL_3019"), u"[录入修改]");

  play(Qt::Key_Return);
  EXPECT_EQ(doc->control_caption(u"lblXL_3019"), u"1960-01 至 1961-01");
  EXPECT_EQ(doc->bookmark_text(u"S_3020"), u"北京大学");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_FALSE(read_file() == file_bytes_at_open) << "not saved";
}
