// JJZZ in Qt widgets: every control rendered with its caption, typing in
// the widgets reaching the dialog, the OK button committing to the document.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/form_object.h"
#include "editions/special/jjzz.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/jjzz_section.h"
#include "tests/dialogs/qt_widgets.h"
#include "tests/fixtures/accessible_tree.h"

using dialogs_test::child;
using dialogs_test::type_into;
using dialogs_test::when_dialog_shows;

namespace {

class JjzzQt : public dialogs_test::DialogTest {
 protected:
  JjzzQt() : DialogTest(dialogs_test::jjzz_section) {}
};

}  // namespace

TEST_F(JjzzQt, RendersEveryControlWithItsCaptionAndTypingReachesTheDialog) {
  open(dialogs_test::first_row("2003-09", {{"S_3125", "原单位"}}));
  special::JJZZ form;
  form.Num = 3124;
  form.SJ_Object = label(u"lblJJZZQK_3124");
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("获基金资助情况"));
  const std::pair<const char*, const char*> labels[] = {
      {"Label1", "时    间："}, {"Label2", "年"}, {"Label3", "月"},
      {"Label4", "批准单位："}, {"Label5", "基金名称："}, {"Label6", "等    级："}};
  for (auto [name, caption] : labels) EXPECT_EQ(child<QLabel>(&dialog, name)->text(), QString::fromUtf8(caption));
  for (auto [name, caption] : {std::pair{"btnAdd", "确定"}, {"Command1", "清除"}, {"btnClose", "关闭"}})
    EXPECT_EQ(child<QPushButton>(&dialog, name)->text(), QString::fromUtf8(caption));
  QComboBox* years = child<QComboBox>(&dialog, "Combo1");
  EXPECT_EQ(years->currentText(), QStringLiteral("2003"));
  EXPECT_EQ(years->itemText(0), QStringLiteral("1960"));
  EXPECT_EQ(child<QComboBox>(&dialog, "Combo2")->currentText(), QStringLiteral("09"));
  QLineEdit* body = child<QLineEdit>(&dialog, "txtJJZZ_PZDW");
  EXPECT_EQ(body->text(), QStringLiteral("原单位"));

  dialog.show();
  body->clear();
  type_into(body, QStringLiteral("abc 基金"));
  EXPECT_EQ(form.txtJJZZ_PZDW.text(), u"abc 基金");
  form.unload();
}

TEST_F(JjzzQt, ClickingOkCommitsToTheDocument) {
  open();
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt(qt);
  when_dialog_shows([](QWidget* dialog) {
    QComboBox* years = dialog->findChild<QComboBox*>("Combo1");
    years->setCurrentIndex(years->findText(QStringLiteral("2008")));
    emit years->activated(years->currentIndex());  // as the user's choice does
    type_into(dialog->findChild<QLineEdit*>("txtJJZZ_PZDW"), QStringLiteral("某基金委"));
    QTest::mouseClick(dialog->findChild<QPushButton*>("btnAdd"), Qt::LeftButton);
  });
  auto tavrin = automation::make_object<core::FormObject>();
  std::vector<automation::Variant> args{automation::Variant(std::int16_t(3124)), automation::Variant(label(u"lblJJZZQK_3124"))};
  tavrin->call(u"ShowForm_JJZZ", args);
  EXPECT_EQ(doc->control_caption(u"lblJJZZQK_3124"), u"2008-01");
  EXPECT_EQ(doc->bookmark_text(u"S_3125"), u"某基金委");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
  EXPECT_NE(read_file(), file_bytes_at_open);  // saved
}

TEST_F(JjzzQt, EnterInATextBoxPressesOkAndEscClosesWithoutWriting) {
  open();
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt(qt);
  auto play = [&](int key) {
    when_dialog_shows([key](QWidget* dialog) {
      auto* body = dialog->findChild<QLineEdit*>("txtJJZZ_PZDW");
      body->setFocus();
      type_into(body, QStringLiteral("某基金委"));
      QTest::keyClick(body, static_cast<Qt::Key>(key));
    });
    std::vector<automation::Variant> args{automation::Variant(std::int16_t(3124)),
                                          automation::Variant(label(u"lblJJZZQK_3124"))};
    automation::make_object<core::FormObject>()->call(u"ShowForm_JJZZ", args);
  };
  play(Qt::Key_Escape);
  EXPECT_TRUE(read_file() == file_bytes_at_open) << "saved";
  EXPECT_EQ(doc->bookmark_text(u"S_3125"), u"");
  play(Qt::Key_Return);
  EXPECT_EQ(doc->bookmark_text(u"S_3125"), u"某基金委");
  EXPECT_FALSE(read_file() == file_bytes_at_open) << "not saved";
}

TEST_F(JjzzQt, ScreenReadersHearEveryControlByItsLabel) {
  open(dialogs_test::first_row("2003-09"));
  special::JJZZ form;
  form.Num = 3124;
  form.SJ_Object = label(u"lblJJZZQK_3124");
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  EXPECT_TRUE(child<QPushButton>(&dialog, "btnAdd")->isDefault());  // OK, drawn as what Enter presses
  dialogs_test::expect_heard(&dialog, {{"Combo1", "时间 年"}, {"Combo2", "时间 月"}, {"txtJJZZ_PZDW", "批准单位"},
                                       {"txtJJZZ_JJMC", "基金名称"}, {"txtJJZZ_DJ", "等级"}, {"btnAdd", "确定"},
                                       {"Command1", "清除"}, {"btnClose", "关闭"}});
  // The year list's value is what it shows, its name stays the label's.
  const auto tree = fixtures::accessible_tree(&dialog);
  EXPECT_EQ(fixtures::find_node(tree, "Combo1")->node->text(QAccessible::Value), QStringLiteral("2003"));
  form.unload();
}

