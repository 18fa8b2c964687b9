// SBXM in Qt widgets, in the edition the program is built for: every
// control with its caption, tick boxes captioned on their left, the funds
// in a box of several lines that keeps Enter, Enter elsewhere pressing OK;
// in the special edition the categories and the grant's grade row reacting
// to clicks on the widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/form_object.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/qt_widgets.h"
#include "tests/dialogs/sbxm_section.h"
#include "tests/fixtures/accessible_tree.h"

using dialogs_test::Sbxm;
using dialogs_test::sbxm_edition;

using dialogs_test::child;
using dialogs_test::type_into;
using dialogs_test::when_dialog_shows;

namespace {

class SbxmQt : public dialogs_test::DialogTest {
 protected:
  SbxmQt() : DialogTest(dialogs_test::sbxm_section()) {}
};

QString box(int n) { return QStringLiteral("Check_%1").arg(n); }
QString funding() { return QString::fromUtf16(sbxm_edition().funding); }

}  // namespace

TEST_F(SbxmQt, RendersEveryControlWithItsCaptionTickBoxesCaptionedOnTheLeft) {
  open({.captions = {{"SBXM_ZN", "某项目"}}, .bookmarks = {{"S_4004", "1"}}});
  Sbxm form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("申报项目信息"));
  for (auto [name, caption] : {std::pair{"Label1", "中文名称："}, {"Label2", "英文名称："}, {"Label3", "研究类别："},
                               {"Label4", "项目来源："}, {"Label5", "研究经费来源及数额："}})
    EXPECT_EQ(child<QLabel>(&dialog, name)->text(), QString::fromUtf8(caption));
  EXPECT_EQ(child<QLineEdit>(&dialog, "Text_4001")->text(), QStringLiteral("某项目"));
  for (int n = 4003; n <= sbxm_edition().last_box; ++n) {
    QCheckBox* c = child<QCheckBox>(&dialog, box(n));
    EXPECT_EQ(c->layoutDirection(), Qt::RightToLeft) << n;
    EXPECT_EQ(c->isChecked(), n == 4004) << n;
  }
  EXPECT_EQ(child<QCheckBox>(&dialog, "Check_4005")->text(), QStringLiteral(" 技术开发"));
  EXPECT_NE(child<QPlainTextEdit>(&dialog, funding()), nullptr);
  for (auto [name, caption] : {std::pair{"Command1", "确定"}, {"Command2", "清除"}, {"Command3", "关闭"}})
    EXPECT_EQ(child<QPushButton>(&dialog, name)->text(), QString::fromUtf8(caption));
  EXPECT_TRUE(child<QPushButton>(&dialog, "Command1")->isDefault());
  form.unload();
}

TEST_F(SbxmQt, ScreenReadersHearEachTickBoxWithItsRowsCaption) {
  open();
  Sbxm form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  const auto tree = fixtures::accessible_tree(&dialog);
  auto name_of = [&](const QString& object) {
    const fixtures::AccessibleNode* node = fixtures::find_node(tree, object);
    return node ? node->name : QStringLiteral("(missing)");
  };
  EXPECT_EQ(name_of("Text_4001"), QStringLiteral("中文名称"));
  EXPECT_EQ(name_of("Check_4005"), QStringLiteral("研究类别 技术开发"));
  // The sources' rows below the first go on under its caption.
  for (int n = 4006; n <= sbxm_edition().last_box; ++n)
    EXPECT_EQ(name_of(box(n)), QStringLiteral("项目来源 ") + QString::fromUtf16(sbxm_edition().sources[n - 4006]));
  EXPECT_EQ(name_of(funding()), QStringLiteral("研究经费来源及数额"));
#if defined(FD_EDITION_SPECIAL)
  // The grade and the batch, each under the row's caption.
  for (const char* object : {"Combo1", "Text1"})
    EXPECT_TRUE(name_of(object).startsWith(QStringLiteral("该项目获Zelkar面上资助等级和批次"))) << object;
#endif
  form.unload();
}

#if defined(FD_EDITION_SPECIAL)
TEST_F(SbxmQt, ClicksOnTheWidgetsKeepOneCategoryAndEnableTheGrantsGrade) {
  open({.bookmarks = {{"S_4003", "1"}}});
  special::SBXM form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  QCheckBox* basic = child<QCheckBox>(&dialog, "Check_4003");
  QCheckBox* applied = child<QCheckBox>(&dialog, "Check_4004");
  auto* grade = child<QComboBox>(&dialog, "Combo1");
  auto* batch = child<QLineEdit>(&dialog, "Text1");
  EXPECT_FALSE(grade->isEnabled());
  EXPECT_FALSE(batch->isEnabled());
  EXPECT_EQ(batch->maxLength(), 3);
  EXPECT_EQ(batch->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(grade->count(), 4);
  EXPECT_EQ(grade->itemText(0), QString());

  QTest::mouseClick(applied, Qt::LeftButton, {}, QPoint(applied->width() - 8, applied->height() / 2));
  EXPECT_TRUE(applied->isChecked());
  EXPECT_FALSE(basic->isChecked());
  QCheckBox* grant = child<QCheckBox>(&dialog, "Check_4006");
  grant->click();
  EXPECT_TRUE(form.Check_4006.is_ticked());
  EXPECT_TRUE(grade->isEnabled());
  EXPECT_TRUE(batch->isEnabled());
  grant->click();
  EXPECT_FALSE(grade->isEnabled());
  form.unload();
}
#endif

TEST_F(SbxmQt, EnterInTheFundsStartsALineAndElsewherePressesOk) {
  open();
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt(qt);
  when_dialog_shows([](QWidget* dialog) {
    type_into(dialog->findChild<QLineEdit*>("Text_4001"), QStringLiteral("中文名"));
    type_into(dialog->findChild<QLineEdit*>("Text_4002"), QStringLiteral("Name"));
    dialog->findChild<QCheckBox*>("Check_4005")->click();
    dialog->findChild<QCheckBox*>("Check_4007")->click();
    auto* funds = dialog->findChild<QPlainTextEdit*>(funding());
    funds->setFocus();
    type_into(funds, QStringLiteral("自筹"));
    QTest::keyClick(funds, Qt::Key_Return);
    type_into(funds, QStringLiteral("十万"));
    ASSERT_TRUE(dialog->isVisible()) << "Enter in the funds closed the dialog";
    auto* english = dialog->findChild<QLineEdit*>("Text_4002");
    english->setFocus();
    QTest::keyClick(english, Qt::Key_Return);
  });
  automation::make_object<core::FormObject>()->ShowForm_SBXM();
  EXPECT_EQ(doc->control_caption(u"SBXM_ZN"), u"中文名");
  EXPECT_EQ(doc->bookmark_text(u"S_4005"), u"1");
  EXPECT_EQ(doc->bookmark_text(u"S_4007_1"), u"√");
  // The line break, as the document gives it back: Chr(11).
  const text::Text funds = text::from_utf8(dialogs_test::funding_bookmark());
  EXPECT_EQ(doc->bookmark_text(funds), u"自筹\v十万");
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);

  // Opened again, the box shows two lines; OK without an edit writes the
  // same text back.
  when_dialog_shows([](QWidget* dialog) {
    auto* box = dialog->findChild<QPlainTextEdit*>(funding());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("自筹\n十万"));
    EXPECT_EQ(box->blockCount(), 2);
    QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
  });
  automation::make_object<core::FormObject>()->ShowForm_SBXM();
  EXPECT_EQ(doc->bookmark_text(funds), u"自筹\v十万");
}
