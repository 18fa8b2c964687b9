#include "host/app/message_boxes.h"

#include <QAbstractButton>

namespace host {

namespace {

void name_buttons(QMessageBox& box) {
  static const std::pair<QMessageBox::StandardButton, const char16_t*> names[] = {
      {QMessageBox::Ok, u"确定"},      {QMessageBox::Save, u"保存"}, {QMessageBox::Discard, u"不保存"},
      {QMessageBox::Cancel, u"取消"},  {QMessageBox::Yes, u"是"},    {QMessageBox::No, u"否"},
  };
  for (const auto& [button, name] : names)
    if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf16(name));
}

}  // namespace

void show_warning(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
  name_buttons(box);
  box.exec();
}

QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button) {
  QMessageBox box(QMessageBox::Question, title, text, buttons, parent);
  box.setDefaultButton(default_button);
  box.setEscapeButton(buttons & QMessageBox::Cancel ? QMessageBox::Cancel : QMessageBox::No);
  name_buttons(box);
  box.exec();
  const auto answer = box.standardButton(box.clickedButton());
  if (answer == QMessageBox::NoButton) return buttons & QMessageBox::Cancel ? QMessageBox::Cancel : QMessageBox::No;
  return answer;
}

}  // namespace host
