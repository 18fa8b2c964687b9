// The Qt rendering of a form: widgets made from the model, both kept in
// step, the modal loop ended by the form's unload, Esc as the close box.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/qt/form_dialog.h"
#include "platform/ui/qt/qt_toolkit.h"
#include "tests/fixtures/accessible_tree.h"
#include "tests/ui/sample_form.h"

using ui::qt::FormDialog;

template <class W>
W* child(QWidget& parent, const char* name) {
  W* w = parent.findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

TEST(QtForm, RendersControlsWithCaptionsAndKeepsModelAndWidgetsInStep) {
  SampleForm form;
  form.load();
  FormDialog dialog(form, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("示例"));
  EXPECT_EQ(child<QLabel>(dialog, "lblName")->text(), QStringLiteral("名称："));
  EXPECT_EQ(child<QPushButton>(dialog, "btnOK")->text(), QStringLiteral("确定"));
  EXPECT_EQ(child<QCheckBox>(dialog, "Check_1")->text(), QStringLiteral("选中"));
  QComboBox* combo = child<QComboBox>(dialog, "Combo1");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText(), QStringLiteral("2001"));

  // The widget's user edits reach the model.
  QLineEdit* name = child<QLineEdit>(dialog, "txtName");
  name->setFocus();
  name->insert(QStringLiteral("张三"));  // as typing does: emits textEdited
  EXPECT_EQ(form.txtName.text(), u"张三");
  // Code on the model reaches the widgets.
  form.txtName.set_text(u"李四");
  EXPECT_EQ(name->text(), QStringLiteral("李四"));
  form.Combo1.select_text(u"2002");
  EXPECT_EQ(combo->currentText(), QStringLiteral("2002"));
  form.Check_1.set_value(1);
  EXPECT_TRUE(child<QCheckBox>(dialog, "Check_1")->isChecked());
  child<QCheckBox>(dialog, "Check_1")->click();  // the user unticks it
  EXPECT_EQ(form.Check_1.value(), 0);
  EXPECT_EQ(form.trace.back(), "tick 0");
  form.btnOK.set_enabled(false);
  EXPECT_FALSE(child<QPushButton>(dialog, "btnOK")->isEnabled());
}

TEST(QtForm, FixedBorderCentredOnItsOwnerAndTabInRowOrder) {
  QWidget owner;
  owner.setGeometry(100, 100, 800, 600);
  owner.show();
  SampleForm form;
  form.load();
  FormDialog dialog(form, &owner);
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // the user cannot resize it
  EXPECT_LE((dialog.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 40);

  // Tab from the first box walks the rows: name, year list, tick box, buttons.
  QStringList order;
  QWidget* w = dialog.findChild<QLineEdit*>("txtName");
  for (int i = 0; i < 5; ++i) {
    order << w->objectName();
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty());
  }
  EXPECT_EQ(order, (QStringList{"txtName", "Combo1", "Check_1", "btnOK", "btnClose"}));
  form.unload();
}

TEST(QtForm, DesignedClientSizeInTwipsIsKept) {
  SampleForm form;
  form.set_client_size_twips(9000, 6000);  // 600 x 400 pixels
  form.load();
  FormDialog dialog(form, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.size(), QSize(600, 400));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  form.unload();
}

TEST(QtForm, ClickingOkEndsTheModalLoopThroughUnload) {
  ui::qt::QtToolkit kit;
  ui::ScopedToolkit use(kit);
  SampleForm form;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<FormDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>("txtName")->insert(QStringLiteral("王五"));
    dialog->findChild<QPushButton*>("btnOK")->click();
  });
  ui::show_modal(form);
  EXPECT_EQ(form.trace, (std::vector<std::string>{"load 0", "ok 王五", "unload"}));
}

TEST(QtForm, EscClosesLikeTheCloseBoxAndMessageBoxesHaveChineseButtons) {
  ui::qt::QtToolkit kit;
  ui::ScopedToolkit use(kit);
  SampleForm form;
  QStringList seen;
  QTimer::singleShot(0, [&] {
    // OK with an empty name: the check's message box comes up.
    QApplication::activeModalWidget()->findChild<QPushButton*>("btnOK")->click();
  });
  std::function<void()> answer_box = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(10, answer_box);
      return;
    }
    seen << box->windowTitle() << box->text();
    for (QAbstractButton* b : box->buttons()) seen << b->text();
    box->buttons().first()->click();
    // Back in the form: Esc.
    QTimer::singleShot(0, [&] {
      auto* dialog = dynamic_cast<FormDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->focusWidget(), dialog->findChild<QLineEdit*>("txtName"));
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(dialog, &esc);
    });
  };
  QTimer::singleShot(10, answer_box);
  ui::show_modal(form);
  EXPECT_EQ(seen, (QStringList{"提示", "请填写名称！", "确定"}));
  EXPECT_EQ(form.unload_reason(), ui::UnloadReason::close_box);
  EXPECT_EQ(form.trace, (std::vector<std::string>{"load 0", "unload"}));
}

namespace {

void press_enter(QWidget* widget) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(widget, &press);
}

// A form with a note of several lines below the sample's rows.
class NoteForm : public SampleForm {
 public:
  NoteForm() {
    layout().row(&lblNote, {&txtNote});
    txtNote.set_multi_line(3);
  }
  ui::Label& lblNote = add<ui::Label>(u"lblNote", u"备注：");
  ui::TextBox& txtNote = add<ui::TextBox>(u"txtNote");
};

}  // namespace

TEST(QtForm, EnterPressesTheDefaultButtonExceptInABoxOfSeveralLines) {
  ui::qt::QtToolkit kit;
  ui::ScopedToolkit use(kit);
  NoteForm form;
  QStringList seen;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<FormDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QApplication::setActiveWindow(dialog);  // focus moves are heard in the active window
    auto* ok = dialog->findChild<QPushButton*>("btnOK");
    auto* close = dialog->findChild<QPushButton*>("btnClose");
    seen << (ok->isDefault() ? "ok is default" : "no default");
    // In the note Enter starts a new line and presses nothing.
    auto* note = dialog->findChild<QPlainTextEdit*>("txtNote");
    note->setFocus();
    note->insertPlainText(QStringLiteral("一"));
    press_enter(note);
    note->insertPlainText(QStringLiteral("二"));
    seen << (ok->isDefault() || close->isDefault() ? "a default in the note" : "no default in the note");
    // On a button Enter is that button's, which shows as the default.
    close->setFocus();
    seen << (close->isDefault() && !ok->isDefault() ? "close is default" : "close is not default");
    // In the name box it presses OK.
    auto* name = dialog->findChild<QLineEdit*>("txtName");
    name->setFocus();
    name->insert(QStringLiteral("王五"));
    press_enter(name);
  });
  ui::show_modal(form);
  EXPECT_EQ(seen, (QStringList{"ok is default", "no default in the note", "close is default"}));
  EXPECT_EQ(form.txtNote.text(), u"一\r\n二");
  EXPECT_EQ(form.trace, (std::vector<std::string>{"load 0", "ok 王五", "unload"}));
}

TEST(QtForm, ScreenReadersHearEachControlByItsLabelAndEachLabelIsItsBuddy) {
  NoteForm form;
  form.load();
  FormDialog dialog(form, nullptr);
  dialog.show();
  const auto tree = fixtures::accessible_tree(&dialog);
  using R = QAccessible::Role;
  const std::map<QString, std::pair<QAccessible::Role, QString>> expected = {
      {"lblName", {R::StaticText, "名称"}},   {"txtName", {R::EditableText, "名称"}},
      {"lblYear", {R::StaticText, "年份"}},   {"Combo1", {R::ComboBox, "年份"}},
      {"Check_1", {R::CheckBox, "年份 选中"}}, {"btnOK", {R::Button, "确定"}},
      {"btnClose", {R::Button, "关闭"}},      {"lblNote", {R::StaticText, "备注"}},
      {"txtNote", {R::EditableText, "备注"}}};
  for (const auto& [name, role_and_text] : expected) {
    const fixtures::AccessibleNode* node = fixtures::find_node(tree, name);
    ASSERT_NE(node, nullptr) << name.toStdString();
    EXPECT_EQ(node->role, role_and_text.first) << name.toStdString();
    EXPECT_EQ(node->name, role_and_text.second) << name.toStdString();
  }
  EXPECT_EQ(child<QLabel>(dialog, "lblYear")->buddy(), child<QComboBox>(dialog, "Combo1"));
  EXPECT_EQ(child<QLabel>(dialog, "lblNote")->buddy(), child<QPlainTextEdit>(dialog, "txtNote"));
  form.unload();
}

// The folder chooser opens in the folder the form proposes, not in the
// process's working folder; what is chosen comes back.
TEST(QtForm, TheFolderChooserOpensInTheProposedFolder) {
  ui::qt::QtToolkit kit;
  const QString proposed = QDir::tempPath();
  ASSERT_NE(QDir(proposed).canonicalPath(), QDir::current().canonicalPath());
  QString opened_in;
  int waited = 0;
  std::function<void()> answer = [&] {
    auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!chooser && ++waited < 500) {  // five seconds at most
      QTimer::singleShot(10, answer);
      return;
    }
    ASSERT_NE(chooser, nullptr);
    opened_in = chooser->directory().canonicalPath();
    QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
  };
  QTimer::singleShot(0, answer);
  const auto chosen = kit.browse_folder(nullptr, u"请选择源文件夹路径：", proposed.toStdU16String());
  EXPECT_EQ(opened_in, QDir(proposed).canonicalPath());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(QDir(QString::fromStdU16String(*chosen)).canonicalPath(), QDir(proposed).canonicalPath());
}
