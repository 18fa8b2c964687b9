#pragma once
// The small editor a click on a free-text area opens: several lines of
// plain text for one bookmark of the form.

#include <functional>
#include <optional>

#include <QDialog>

class QPlainTextEdit;

namespace host {

class FreeTextEditor : public QDialog {
  Q_OBJECT
 public:
  // Writes the text into the document; gives the reason when it could not.
  using Commit = std::function<std::optional<QString>(const QString& bookmark_text)>;

  // OK runs `commit` with what was typed (as bookmark text). When it fails
  // the reason is shown and the editor stays open with the text as typed,
  // so nothing the user typed is lost.
  FreeTextEditor(const QString& bookmark, const QString& text, Commit commit, QWidget* parent = nullptr);
  QString text() const;

  void accept() override;

 private:
  QPlainTextEdit* edit_;
  Commit commit_;
};

// The bookmark's text as the editor shows it (paragraph marks as line
// breaks), and what the editor's text becomes in the document.
QString editor_text_from_bookmark(const QString& bookmark_text);
QString bookmark_text_from_editor(const QString& editor_text);

}  // namespace host
