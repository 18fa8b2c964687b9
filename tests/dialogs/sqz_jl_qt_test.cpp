// SQZ and JL in Qt widgets, in the edition this program is built for: the
// rows with their captions, the boxes' limits, Tab along the rows, what a
// screen reader hears, Enter pressing OK (a new line in the box of several
// lines), Esc closing without a write.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "core/edition.h"
#include "core/form_object.h"
#include "dialogs/sqz.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/dialogs/jl_section.h"
#include "tests/dialogs/sqz_section.h"
#include "tests/dialogs/qt_widgets.h"

#if defined(FD_EDITION_SPECIAL)
#include "editions/special/jl.h"
#else
#include "editions/general/jl.h"
#endif

namespace {

using dialogs_test::child;
using dialogs_test::press_key;
using dialogs_test::type_into;

const bool general_edition = core::edition().kind == core::Edition::general;

// The widgets Tab visits from `first`, `count` of them.
QStringList tab_order(QWidget* first, int count) {
  QStringList order;
  QWidget* w = first;
  for (int i = 0; i < count; ++i) {
    order << w->objectName();
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || w->objectName().isEmpty());
  }
  return order;
}

// Runs `user` on the modal dialog `member` opens.
void play(const char16_t* member, std::vector<automation::Variant> args, std::function<void(QWidget*)> user) {
  ui::qt::QtToolkit qt;
  ui::ScopedToolkit use_qt(qt);
  dialogs_test::when_dialog_shows(std::move(user));
  automation::make_object<core::FormObject>()->call(member, args);
}

class SqzQt : public dialogs_test::DialogTest {
 protected:
  SqzQt() : DialogTest(dialogs_test::sqz_section) {}
};

}  // namespace

TEST_F(SqzQt, RowsCaptionsLimitsTabOrderAndNames) {
  open(dialogs_test::filled_applicant());
  dialogs::SQZ form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("申请者信息"));
  const std::pair<const char*, const char*> labels[] = {
      {"Label1", "申请者："},   {"Label2", "博士后全国统一编号："}, {"Label3", "设站单位："}, {"Label4", "项目名称："},
      {"Label5", "研究方向："}, {"Label6", "通讯地址："},         {"Label7", "邮政编码："}, {"Label8", "E-Mail："},
      {"Label9", "固定电话："}, {"Label10", "移动电话："},        {"Label11", "申请日期："}, {"Label12", "年"},
      {"Label13", "月"},        {"Label14", "日"}};
  for (auto [name, caption] : labels) EXPECT_EQ(child<QLabel>(&dialog, name)->text(), QString::fromUtf8(caption));
  EXPECT_EQ(child<QLineEdit>(&dialog, "txtSZDW")->text(), QStringLiteral("北京大学"));
  EXPECT_FALSE(child<QLineEdit>(&dialog, "txtSZDW")->isEnabled());
  EXPECT_EQ(child<QPushButton>(&dialog, "CommandButton3")->text(), QStringLiteral("↑"));
  EXPECT_TRUE(child<QPushButton>(&dialog, "CommandButton1")->isDefault());
  const QWidget* code = dialog.findChild<QWidget*>("deptid");
  EXPECT_TRUE(code == nullptr || !code->isVisible());

  const std::pair<const char*, int> limits[] = {{"txtUserName", general_edition ? 32767 : 10},
                                                {"txtID", 5},
                                                {"txtZip", 10},
                                                {"txtYear", 4},
                                                {"txtMonth", 2},
                                                {"txtDay", 2},
                                                {"txtTXDZ", 32767}};
  for (auto [name, limit] : limits) EXPECT_EQ(child<QLineEdit>(&dialog, name)->maxLength(), limit) << name;

  // Tab walks the rows; the disabled unit box is passed over.
  EXPECT_EQ(tab_order(child<QLineEdit>(&dialog, "txtUserName"), 16),
            (QStringList{"txtUserName", "txtID", "CommandButton3", "txtXMMC", "txtYJFX", "txtTXDZ", "txtZip",
                         "txtMail", "txtTel", "txtMobile", "txtYear", "txtMonth", "txtDay", "CommandButton1",
                         "CommandButton4", "CommandButton2"}));
  dialogs_test::expect_heard(&dialog, {{"txtUserName", "申请者"},
                         {"txtID", "博士后全国统一编号"},
                         {"txtSZDW", "设站单位"},
                         {"CommandButton3", "设站单位 ↑"},
                         {"txtZip", "邮政编码"},
                         {"txtMail", "E-Mail"},
                         {"txtMobile", "移动电话"},
                         {"txtYear", "申请日期 年"},
                         {"txtMonth", "申请日期 月"},
                         {"txtDay", "申请日期 日"},
                         {"CommandButton1", "确定"},
                         {"CommandButton2", "取消"}});
  form.unload();
}

// On a screen smaller than the dialog (ctest runs this at QT_SCALE_FACTOR=2
// too, where the offscreen screen is 400x300): the dialog stays inside the
// screen's free area, its rows scroll, and the field the keyboard reaches
// (编号, the ↑ button, OK) is scrolled into sight.
TEST_F(SqzQt, OnAScreenTooSmallTheDialogFitsAndItsRowsScroll) {
  open(dialogs_test::filled_applicant());
  dialogs::SQZ form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  QApplication::processEvents();
  const QRect area = dialog.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(dialog.frameGeometry())) << dialog.frameGeometry().width() << "x"
                                                     << dialog.frameGeometry().height() << " on " << area.width()
                                                     << "x" << area.height();
  // 400x300 holds no applicant dialog: its rows scroll there.
  auto* scroll = dialog.findChild<QScrollArea*>("page_scroll");
  if (area.width() < 500) ASSERT_NE(scroll, nullptr);
  if (scroll) {
    for (const char* name : {"txtID", "CommandButton3", "CommandButton1", "txtUserName"}) {
      auto* w = child<QWidget>(&dialog, name);
      w->setFocus();
      QApplication::processEvents();
      const QRect shown(w->mapTo(scroll->viewport(), QPoint()), w->size());
      EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << name;
    }
  }
  form.unload();
}

TEST_F(SqzQt, EnterInABoxPressesOkAndEscClosesWithoutWriting) {
  open(dialogs_test::filled_applicant());
  auto user = [](Qt::Key key) {
    return [key](QWidget* dialog) {
      auto* project = dialog->findChild<QLineEdit*>("txtXMMC");
      project->setFocus();
      project->clear();
      type_into(project, QStringLiteral("键盘项目"));
      press_key(project, key);
    };
  };
  play(u"ShowForm_SQZ", {}, user(Qt::Key_Escape));
  EXPECT_TRUE(read_file() == file_bytes_at_open) << "saved";
  play(u"ShowForm_SQZ", {}, user(Qt::Key_Return));
  EXPECT_EQ(doc->bookmark_text(u"S_1004"), u"键盘项目");
  EXPECT_FALSE(read_file() == file_bytes_at_open) << "not saved";
  EXPECT_EQ(doc->protection_type(), document::allow_only_form_fields);
}

#if defined(FD_EDITION_SPECIAL)

namespace {

class JlQt : public dialogs_test::DialogTest {
 protected:
  JlQt() : DialogTest(dialogs_test::jl_section) {}
  std::vector<automation::Variant> row() {
    return {automation::Variant(std::int16_t(3069)), automation::Variant(label(u"lblGZJL_3069"))};
  }
};

}  // namespace

TEST_F(JlQt, RowsCaptionsTabOrderAndNames) {
  open({.captions = {{"lblGZJL_3069", "2001-09 至 2004-07"}}});
  special::JL form;
  form.Num = 3069;
  form.QZNY_Object = label(u"lblGZJL_3069");
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("主要研究工作经历"));
  const std::pair<const char*, const char*> labels[] = {
      {"Label1", "起止时间："}, {"Label2", "年"},         {"Label3", "月"},         {"Label4", "至"},
      {"Label5", "年"},         {"Label6", "月"},         {"Label7", "工作单位："}, {"Label8", "职    务："},
      {"Label9", "研究课题："}, {"Label10", "本人承担的研究内容："}};
  for (auto [name, caption] : labels) EXPECT_EQ(child<QLabel>(&dialog, name)->text(), QString::fromUtf8(caption));
  EXPECT_EQ(child<QComboBox>(&dialog, "Combo3")->currentText(), QStringLiteral("2004"));
  EXPECT_NE(child<QPlainTextEdit>(&dialog, "txtJL_YJNR"), nullptr);
  EXPECT_EQ(child<QPushButton>(&dialog, "btnAdd")->text(), QStringLiteral("添加"));
  EXPECT_TRUE(child<QPushButton>(&dialog, "btnAdd")->isDefault());
  EXPECT_EQ(tab_order(child<QComboBox>(&dialog, "Combo1"), 11),
            (QStringList{"Combo1", "Combo2", "Combo3", "Combo4", "txtJL_DW", "txtJL_ZW", "txtJL_YJKT", "txtJL_YJNR",
                         "btnAdd", "Command1", "btnClose"}));
  dialogs_test::expect_heard(&dialog, {{"Combo1", "起止时间 年"},
                         {"Combo2", "起止时间 月"},
                         {"Combo3", "至 年"},
                         {"Combo4", "至 月"},
                         {"txtJL_DW", "工作单位"},
                         {"txtJL_ZW", "职务"},
                         {"txtJL_YJKT", "研究课题"},
                         {"txtJL_YJNR", "本人承担的研究内容"},
                         {"btnAdd", "添加"}});
  form.unload();
}

TEST_F(JlQt, EnterInTheContentBoxIsANewLineElsewhereItPressesAdd) {
  open();
  play(u"ShowForm_JL", row(), [](QWidget* dialog) {
    auto* content = dialog->findChild<QPlainTextEdit*>("txtJL_YJNR");
    content->setFocus();
    content->insertPlainText(QStringLiteral("第一行"));
    press_key(content, Qt::Key_Return);
    content->insertPlainText(QStringLiteral("第二行"));
    auto* unit = dialog->findChild<QLineEdit*>("txtJL_DW");
    unit->setFocus();
    type_into(unit, QStringLiteral("某所"));
    auto* end_year = dialog->findChild<QComboBox*>("Combo3");
    end_year->setCurrentIndex(end_year->findText(QStringLiteral("2004")));
    emit end_year->activated(end_year->currentIndex());
    press_key(unit, Qt::Key_Return);
  });
  EXPECT_EQ(doc->control_caption(u"lblGZJL_3069"), u"1960-01 至 2004-01");
  EXPECT_EQ(doc->bookmark_text(u"S_3070"), u"某所");
  const text::Text content = doc->bookmark_text(u"S_3072_N");
  EXPECT_TRUE(content.starts_with(u"第一行") && content.ends_with(u"第二行") && content.size() == 7)
      << text::to_utf8(content);
}

#else

namespace {

class JlQt : public dialogs_test::DialogTest {
 protected:
  JlQt() : DialogTest(dialogs_test::jl_general_section) {}
};

}  // namespace

TEST_F(JlQt, RowsCaptionsTabOrderAndNames) {
  open({.captions = {{"lblJL_32", "2001.9-2004.7"}}});
  general::JL form;
  form.JLNum = u"33";
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("主要研究工作经历"));
  const std::pair<const char*, const char*> labels[] = {
      {"Label1", "起止年月："}, {"Label2", "单位："}, {"Label3", "研究内容："}, {"Label4", "项目分工："}};
  for (auto [name, caption] : labels) EXPECT_EQ(child<QLabel>(&dialog, name)->text(), QString::fromUtf8(caption));
  EXPECT_EQ(child<QLineEdit>(&dialog, "txtJL_QZNY")->text(), QStringLiteral("2001.9-2004.7"));
  EXPECT_NE(child<QPlainTextEdit>(&dialog, "txtJL_YJNR"), nullptr);
  EXPECT_TRUE(child<QPushButton>(&dialog, "btnAdd")->isDefault());
  EXPECT_EQ(tab_order(child<QLineEdit>(&dialog, "txtJL_QZNY"), 7),
            (QStringList{"txtJL_QZNY", "txtJL_DW", "txtJL_YJNR", "txtJL_XMFG", "btnAdd", "Command1", "btnClose"}));
  dialogs_test::expect_heard(&dialog, {{"txtJL_QZNY", "起止年月"},
                         {"txtJL_DW", "单位"},
                         {"txtJL_YJNR", "研究内容"},
                         {"txtJL_XMFG", "项目分工"},
                         {"btnAdd", "添加"},
                         {"btnClose", "关闭"}});
  form.unload();
}

TEST_F(JlQt, EnterInTheContentBoxIsANewLineElsewhereItPressesAdd) {
  open();
  play(u"ShowForm_JL", {automation::Variant(std::int16_t(33))}, [](QWidget* dialog) {
    auto* content = dialog->findChild<QPlainTextEdit*>("txtJL_YJNR");
    content->setFocus();
    content->insertPlainText(QStringLiteral("第一行"));
    press_key(content, Qt::Key_Return);
    content->insertPlainText(QStringLiteral("第二行"));
    auto* period = dialog->findChild<QLineEdit*>("txtJL_QZNY");
    period->setFocus();
    type_into(period, QStringLiteral("2001-2004"));
    press_key(period, Qt::Key_Return);
  });
  EXPECT_EQ(doc->control_caption(u"lblJL_32"), u"2001-2004");
  const text::Text content = doc->bookmark_text(u"S_3034");
  EXPECT_TRUE(content.starts_with(u"第一行") && content.ends_with(u"第二行") && content.size() == 7)
      << text::to_utf8(content);
}

#endif
