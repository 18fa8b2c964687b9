#pragma once
// Where the window asks the user for a file: the form to open, the name to
// save the form under. Users get Qt's file dialogs; a test puts a chooser
// of its own in place, which answers with the path the test gave it.

#include <QString>

class QWidget;

namespace host {

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // A form to open, starting in `folder`; empty when cancelled.
  virtual QString form_to_open(QWidget* parent, const QString& title, const QString& folder) = 0;
  // The name to save the form under, starting from `proposed`; empty when
  // cancelled.
  virtual QString name_to_save_as(QWidget* parent, const QString& title, const QString& proposed) = 0;
};

// The chooser in use: Qt's file dialogs unless another was put in place.
FileChooser& file_chooser();
// Puts `chooser` in place (nullptr: Qt's file dialogs again) and returns the
// one it replaces (nullptr for Qt's).
FileChooser* set_file_chooser(FileChooser* chooser);

}  // namespace host
