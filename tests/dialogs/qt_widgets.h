#pragma once
// What the dialogs' Qt tests do with the widgets: find one by its control's
// name, type into it as a keyboard or an input method does, and play the
// user on the modal dialog a call is about to show.

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QTimer>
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

// Once the modal dialog that the next call shows is up, `play` acts on it;
// a dialog still open after that is closed, so a key or click that did
// nothing fails the test instead of waiting.
inline void when_dialog_shows(std::function<void(QWidget* dialog)> play) {
  QTimer::singleShot(0, [play = std::move(play)] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    play(dialog);
    QTimer::singleShot(0, [open = QPointer<QWidget>(dialog)] {
      if (open && open->isVisible()) open->close();
    });
  });
}

}  // namespace dialogs_test
