#pragma once
// For the window's tests: a file chooser in place of Qt's file dialogs
// while it lives. It answers the window's questions for a file with the
// paths it was given, in order, and notes what it was asked. Asked with no
// path left, it fails the test and answers as a cancelled dialog does; a
// path nobody asked for fails the test too.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "host/app/file_chooser.h"

namespace host_test {

class ChosenFiles : public host::FileChooser {
 public:
  struct Question {
    QString title;
    QString start;  // the folder or the name proposed
  };

  explicit ChosenFiles(QStringList paths) : paths_(std::move(paths)), previous_(host::set_file_chooser(this)) {}
  ~ChosenFiles() override {
    host::set_file_chooser(previous_);
    EXPECT_TRUE(paths_.isEmpty()) << "never asked for: " << paths_.join(QStringLiteral(", ")).toStdString();
  }
  ChosenFiles(const ChosenFiles&) = delete;
  ChosenFiles& operator=(const ChosenFiles&) = delete;

  QString form_to_open(QWidget*, const QString& title, const QString& folder) override { return answer(title, folder); }
  QString name_to_save_as(QWidget*, const QString& title, const QString& proposed) override {
    return answer(title, proposed);
  }

  const std::vector<Question>& asked() const { return asked_; }

 private:
  QString answer(const QString& title, const QString& start) {
    asked_.push_back({title, start});
    if (paths_.isEmpty()) {
      ADD_FAILURE() << "asked for a file (" << title.toStdString() << ") with none left to choose";
      return {};
    }
    return paths_.takeFirst();
  }

  QStringList paths_;
  host::FileChooser* previous_;
  std::vector<Question> asked_;
};

}  // namespace host_test
