#pragma once
// The small editor a click on a free-text area opens: several lines of
// plain text for one bookmark of the form, titled with the field's caption.
// Enter starts a new line; Ctrl+Enter is OK; Tab moves the focus on (to the
// buttons); Esc, Cancel and the close box ask before throwing away what was
// typed.

#include <functional>
#include <optional>

#include <QDialog>

class QPlainTextEdit;

namespace host {

class FreeTextEditor : public QDialog {
  Q_OBJECT
 public:
  // Writes the typed text (lines separated by LF) into the document; gives
  // the reason when it could not.
  using Commit = std::function<std::optional<QString>(const QString& typed)>;

  // OK runs `commit` with what was typed. When it fails
  // the reason is shown and the editor stays open with the text as typed,
  // so nothing the user typed is lost. `caption` names the field (the
  // form's caption of the area); empty: a plain title.
  FreeTextEditor(const QString& bookmark, const QString& caption, const QString& text, Commit commit,
                 QWidget* parent = nullptr);
  QString text() const;
  // The text differs from what the editor opened with.
  bool changed() const;

  void accept() override;
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPlainTextEdit* edit_;
  QString original_;
  Commit commit_;
};

// The bookmark's text as the editor shows it: paragraph marks and line
// breaks as lines.
QString editor_text_from_bookmark(const QString& bookmark_text);

}  // namespace host
