#pragma once
// The host's own message boxes, with Chinese button texts whatever Qt
// translations are installed.

#include <QMessageBox>

namespace host {

void show_warning(QWidget* parent, const QString& title, const QString& text);
// The button pressed; closing the box counts as the escape button (Cancel,
// else No).
QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button);

}  // namespace host
