#pragma once
// A bar above the form that says what the user must know about the file
// while they fill it in: that it is read-only, that a save failed, or that
// it is the finished final copy, shown to be read and printed. Each
// notice is kept under its own key and shown until it is taken back.

#include <map>

#include <QFrame>
#include <QString>

class QLabel;

namespace host {

class NoticeBar : public QFrame {
  Q_OBJECT
 public:
  enum class Notice { read_only, unlocked, save_failed, final_copy };

  explicit NoticeBar(QWidget* parent = nullptr);
  void show_notice(Notice notice, const QString& text);
  void take_back(Notice notice);
  void clear();
  // What the bar says, one line per notice.
  QString text() const;

 private:
  void update_text();

  QLabel* label_;
  std::map<Notice, QString> notices_;
};

}  // namespace host
