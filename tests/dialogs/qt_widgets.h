#pragma once
// Reaching and driving a rendered dialog's widgets in the Qt dialog tests.

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include "tests/fixtures/accessible_tree.h"

namespace dialogs_test {

// The child widget of that objectName (its control's name); a failure when none.
template <class W>
W* child(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Key presses carrying each character, as a keyboard or input method
// delivers them (QTest::keyClicks knows only ASCII keys).
inline void type_into(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// What a screen reader calls each named widget of `dialog`: pairs of the
// widget's objectName and the name it is heard by.
inline void expect_heard(QWidget* dialog, std::initializer_list<std::pair<const char*, const char*>> names) {
  const auto tree = fixtures::accessible_tree(dialog);
  for (auto [object, name] : names) {
    const fixtures::AccessibleNode* node = fixtures::find_node(tree, QString::fromUtf8(object));
    ASSERT_NE(node, nullptr) << object;
    EXPECT_EQ(node->name, QString::fromUtf8(name)) << object;
  }
}

// The modal dialog on top, made the active window so that the keyboard
// reaches the widget with the focus; nullptr when none is open.
inline QWidget* active_modal_dialog() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (!dialog) return nullptr;
  dialog->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  return dialog;
}

}  // namespace dialogs_test
