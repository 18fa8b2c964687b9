#include "host/app/free_text_editor.h"

#include "host/app/message_boxes.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace host {

FreeTextEditor::FreeTextEditor(const QString& bookmark, const QString& text, Commit commit, QWidget* parent)
    : QDialog(parent), edit_(new QPlainTextEdit(this)), commit_(std::move(commit)) {
  setWindowTitle(QStringLiteral("填写内容"));
  setObjectName(QStringLiteral("free_text_editor_") + bookmark);
  edit_->setObjectName(QStringLiteral("text"));
  edit_->setPlainText(text);
  edit_->setMinimumSize(520, 260);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("请输入内容（可以分多段）："), this));
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  edit_->setFocus();
}

QString FreeTextEditor::text() const { return edit_->toPlainText(); }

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
