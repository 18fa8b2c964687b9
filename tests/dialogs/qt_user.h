#pragma once
// The user at the keyboard of a Qt dialog, for the dialogs' Qt tests:
// finding a widget by its control's name, typing, pressing a key.
// Header-only (Qt).

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace dialogs_test {

// The widget of the control named `name`; a test failure when none.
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

// One key pressed in `widget` (Return carries its "\r").
inline void press_key(QWidget* widget, Qt::Key key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
  QApplication::sendEvent(widget, &event);
}

}  // namespace dialogs_test
