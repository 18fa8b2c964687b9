#include "host/app/file_chooser.h"

#include <QFileDialog>

namespace host {

namespace {

const QString word_documents = QStringLiteral("Word 文档 (*.docx)");

class QtFileChooser : public FileChooser {
 public:
  QString form_to_open(QWidget* parent, const QString& title, const QString& folder) override {
    return QFileDialog::getOpenFileName(parent, title, folder, word_documents);
  }
  QString name_to_save_as(QWidget* parent, const QString& title, const QString& proposed) override {
    return QFileDialog::getSaveFileName(parent, title, proposed, word_documents);
  }
};

FileChooser* chooser_in_place = nullptr;

}  // namespace

FileChooser& file_chooser() {
  static QtFileChooser qt_dialogs;
  return chooser_in_place ? *chooser_in_place : qt_dialogs;
}

FileChooser* set_file_chooser(FileChooser* chooser) {
  FileChooser* previous = chooser_in_place;
  chooser_in_place = chooser;
  return previous;
}

}  // namespace host
