#pragma once
// What the dialogs' Qt tests do with the widgets: find one by its control's
// name, and type into it as a keyboard or an input method does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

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

}  // namespace dialogs_test
