// The picker in Qt widgets: its rows in the list widget, a search typed and
// clicked in the window refilling the widget, a double-click choosing.
#include <gtest/gtest.h>

#include <fstream>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "core/sys_conndb.h"
#include "picker/basic_info.h"
#include "picker/module1.h"
#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/script/script_toolkit.h"
#include "tests/fixtures/edition_folder.h"

namespace {

QStringList rows_of(QListView* list) {
  QStringList rows;
  for (int i = 0; i < list->model()->rowCount(); ++i) rows << list->model()->index(i, 0).data().toString();
  return rows;
}

}  // namespace

TEST(PickerQt, RowsSearchAndChoiceThroughTheWidgets) {
  fixtures::EditionFolder folder;
  ui::script::ScriptToolkit messages;  // no message is expected
  ui::ScopedToolkit installed(messages);
  auto name = automation::make_object<ui::Label>(u"lblName");
  auto code = automation::make_object<ui::TextBox>(u"txtCode");
  text::Text kind = u"2";
  automation::Ref<automation::Object> n(name), c(code);
  automation::make_object<core::Sys_ConnDb>()->SetInfoTpye(kind, n, c);

  picker::Basic_Info form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("民族"));
  auto* list = dialog.findChild<QListView*>("ListBox1");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(rows_of(list), (QStringList{"1 : 汉族", "2 : 蒙古族", "12 : X"}));

  auto* keyword = dialog.findChild<QLineEdit*>("TextBox1");
  ASSERT_NE(keyword, nullptr);
  for (QChar ch : QStringLiteral("蒙")) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(keyword, &press);
  }
  QTest::mouseClick(dialog.findChild<QPushButton*>("CommandButton1"), Qt::LeftButton);
  EXPECT_EQ(rows_of(list), (QStringList{"2 : 蒙古族"}));

  emit list->doubleClicked(list->model()->index(0, 0));
  EXPECT_EQ(code->text(), u"2");
  EXPECT_EQ(name->caption(), u"蒙古族");
  EXPECT_FALSE(form.loaded());
  EXPECT_TRUE(messages.message_texts().empty());
}

// Enter in the keyword box searches; Enter on the list takes the row there,
// which OK (the default button) does.
TEST(PickerQt, EnterInTheKeywordBoxSearchesAndOnTheListTakesTheRow) {
  fixtures::EditionFolder folder;
  ui::script::ScriptToolkit messages;
  ui::ScopedToolkit installed(messages);
  auto name = automation::make_object<ui::Label>(u"lblName");
  text::Text kind = u"2";
  automation::Ref<automation::Object> n(name);
  automation::make_object<core::Sys_ConnDb>()->SetInfoTpye(kind, n, n);

  picker::Basic_Info form;
  form.load();
  ui::qt::FormDialog dialog(form, nullptr);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  auto* keyword = dialog.findChild<QLineEdit*>("TextBox1");
  auto* search = dialog.findChild<QPushButton*>("CommandButton1");
  auto* ok = dialog.findChild<QPushButton*>("CommandButton2");
  keyword->setFocus();
  EXPECT_TRUE(search->isDefault());
  EXPECT_FALSE(ok->isDefault());
  keyword->setText(QStringLiteral("汉"));
  emit keyword->textEdited(keyword->text());
  QTest::keyClick(keyword, Qt::Key_Return);
  auto* list = dialog.findChild<QListView*>("ListBox1");
  EXPECT_EQ(rows_of(list), (QStringList{"1 : 汉族"}));
  EXPECT_TRUE(form.loaded());

  list->setFocus();
  list->setCurrentIndex(list->model()->index(0, 0));
  EXPECT_TRUE(ok->isDefault());
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(name->caption(), u"汉族");
  EXPECT_FALSE(form.loaded());
}

// With Qt, the document model and both providers in the process, the plain
// SQLite library is still not loaded beside SQLCipher.
TEST(PickerQt, NoPlainSqliteInTheProcess) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) EXPECT_EQ(line.find("libsqlite3.so"), std::string::npos) << line;
}
