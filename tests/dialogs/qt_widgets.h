#pragma once
// What the dialogs' Qt tests do with the widgets: find one by its control's
// name, type into it as a keyboard or an input method does, press a key,
// hear what a screen reader calls it, and play the user on the modal dialog
// a call is about to show.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "tests/fixtures/accessible_tree.h"

namespace dialogs_test {

// The widget of the control named `name` (a test failure when none).
template <class W>
W* child(QWidget* parent, const QString& name) {
  W* w = parent->findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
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

// One key pressed in `widget` (Return carries its "\r", as a keyboard's does).
inline void press_key(QWidget* widget, Qt::Key key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
  QApplication::sendEvent(widget, &event);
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

// Once the modal dialog that the next call shows is up (and the active
// window, so that keys reach the widget with the focus), `play` acts on it;
// a dialog still open after that is closed, so a key or click that did
// nothing fails the test instead of waiting.
inline void when_dialog_shows(std::function<void(QWidget* dialog)> play) {
  QTimer::singleShot(0, [play = std::move(play)] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    dialog->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    play(dialog);
    QTimer::singleShot(0, [open = QPointer<QWidget>(dialog)] {
      if (open && open->isVisible()) open->close();
    });
  });
}

}  // namespace dialogs_test
