#include "platform/ui/qt/qt_toolkit.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include "platform/ui/qt/form_dialog.h"

namespace ui::qt {

namespace {
QString q(text::TextView t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }
}  // namespace

QtToolkit::QtToolkit(QWidget* main_window) : main_window_(main_window) {}

QWidget* QtToolkit::owner() const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (*it && (*it)->isVisible()) return *it;
  return main_window_;
}

void QtToolkit::run_modal(Form& form) {
  FormDialog dialog(form, owner());
  dialog.setModal(true);
  open_.emplace_back(&dialog);
  if (form.loaded()) dialog.exec();
  std::erase_if(open_, [&](const QPointer<QWidget>& w) { return !w || w == &dialog; });
}

void QtToolkit::show_modeless(Form& form) {
  auto* dialog = new FormDialog(form, owner());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  open_.emplace_back(dialog);
  std::erase_if(open_, [](const QPointer<QWidget>& w) { return !w; });
  dialog->show();
}

Answer QtToolkit::message_box(const Message& message) {
  QMessageBox box(owner());
  box.setWindowTitle(q(message.title));
  box.setText(q(message.text));
  box.setIcon(message.buttons == Buttons::yes_no ? QMessageBox::Question : QMessageBox::Information);
  if (message.buttons == Buttons::ok) {
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return Answer::ok;
  }
  QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
  box.setDefaultButton(yes);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes ? Answer::yes : Answer::no;
}

std::optional<text::Text> QtToolkit::browse_folder(const Form*, text::TextView title, text::TextView start) {
  const QString folder = QFileDialog::getExistingDirectory(owner(), q(title), q(start));
  if (folder.isEmpty()) return std::nullopt;
  return folder.toStdU16String();
}

void QtToolkit::show_status(text::TextView text) {
  auto* window = qobject_cast<QMainWindow*>(main_window_.data());
  if (!window) return;
  window->statusBar()->showMessage(q(text));
  window->statusBar()->repaint();  // now, even while a long step keeps the event loop waiting
}

}  // namespace ui::qt
