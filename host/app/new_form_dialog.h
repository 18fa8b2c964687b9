#pragma once
// 新建申请书: which application form to start (特别资助 or 面上资助, as an
// applicant knows them) and the folder it goes to, the user's documents
// folder unless the user chooses another ("…" opens in the folder shown).

#include <vector>

#include <QDialog>
#include <QString>

class QButtonGroup;
class QLineEdit;

namespace host {

struct FormKind {
  const char* edition;  // the edition whose template the form is made from
  QString label;        // what the applicant calls it
  QString file_stem;    // the new file's name, without .docx
};
// Both kinds, the special edition's first.
const std::vector<FormKind>& form_kinds();

// The user's documents folder (XDG DOCUMENTS, as xdg-user-dir DOCUMENTS
// names it), else the home folder.
QString documents_folder();

class NewFormDialog : public QDialog {
  Q_OBJECT

 public:
  explicit NewFormDialog(QWidget* parent = nullptr);

  const FormKind& kind() const;
  QString folder() const;

 private:
  QButtonGroup* kinds_;
  QLineEdit* folder_;
};

}  // namespace host
