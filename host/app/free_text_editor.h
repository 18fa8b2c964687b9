#pragma once
// The small editor a click on a free-text area opens: several lines of
// plain text for one bookmark of the form.

#include <QDialog>

class QPlainTextEdit;

namespace host {

class FreeTextEditor : public QDialog {
  Q_OBJECT
 public:
  FreeTextEditor(const QString& bookmark, const QString& text, QWidget* parent = nullptr);
  QString text() const;

 private:
  QPlainTextEdit* edit_;
};

// The bookmark's text as the editor shows it (paragraph marks as line
// breaks), and what the editor's text becomes in the document.
QString editor_text_from_bookmark(const QString& bookmark_text);
QString bookmark_text_from_editor(const QString& editor_text);

}  // namespace host
