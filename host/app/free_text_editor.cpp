#include "host/app/free_text_editor.h"

#include "host/app/message_boxes.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

FreeTextEditor::FreeTextEditor(const QString& bookmark, const QString& caption, const QString& text, Commit commit,
                               QWidget* parent)
    : QDialog(parent), edit_(new QPlainTextEdit(this)), original_(text), commit_(std::move(commit)) {
  setWindowTitle(caption.isEmpty() ? QStringLiteral("填写内容") : QStringLiteral("填写：%1").arg(caption));
  setObjectName(QStringLiteral("free_text_editor_") + bookmark);
  edit_->setObjectName(QStringLiteral("text"));
  edit_->setPlainText(text);
  edit_->setMinimumSize(520, 260);
  edit_->setTabChangesFocus(true);
  edit_->setAccessibleName(caption.isEmpty() ? QStringLiteral("内容") : caption);
  edit_->installEventFilter(this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(QStringLiteral("请输入内容（可以分多段；Ctrl+Enter 确定）："), this);
  hint->setBuddy(edit_);
  layout->addWidget(hint);
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  edit_->setFocus();
}

QString FreeTextEditor::text() const { return edit_->toPlainText(); }

bool FreeTextEditor::changed() const { return text() != original_; }

bool FreeTextEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & Qt::ControlModifier)) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Esc, Cancel and the close box all come here.
void FreeTextEditor::reject() {
  if (changed()) {
    const auto answer = ask(this, windowTitle(), QStringLiteral("放弃已输入的内容吗？"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
  }
  QDialog::reject();
}

void FreeTextEditor::accept() {
  if (const std::optional<QString> failed = commit_(text())) {
    show_warning(this, QStringLiteral("填写内容"), *failed);
    return;
  }
  QDialog::accept();
}

QString editor_text_from_bookmark(const QString& bookmark_text) {
  QString s = bookmark_text;
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QChar(u'\r'), QChar(u'\n'));
  s.replace(QChar(u'\v'), QChar(u'\n'));
  s.remove(QChar(u'\a'));
  return s;
}

}  // namespace host
