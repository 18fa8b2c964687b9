#include "host/app/notice_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

namespace host {

NoticeBar::NoticeBar(QWidget* parent) : QFrame(parent), label_(new QLabel(this)) {
  setObjectName(QStringLiteral("notice_bar"));
  setAccessibleName(QStringLiteral("文件提示"));
  setFrameShape(QFrame::StyledPanel);
  // Dark text on a warm ground, whatever the desktop's theme.
  setStyleSheet(QStringLiteral("#notice_bar { background: #fff3cd; border: 1px solid #e0b050; }"
                               "#notice_bar QLabel { color: #3d2e00; }"));
  label_->setObjectName(QStringLiteral("notice_text"));
  label_->setWordWrap(true);
  label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->addWidget(label_);
  hide();
}

void NoticeBar::show_notice(Notice notice, const QString& text) {
  notices_[notice] = text;
  update_text();
}

void NoticeBar::take_back(Notice notice) {
  notices_.erase(notice);
  update_text();
}

void NoticeBar::clear() {
  notices_.clear();
  update_text();
}

QString NoticeBar::text() const { return label_->text(); }

void NoticeBar::update_text() {
  QStringList lines;
  for (const auto& [notice, text] : notices_) lines << text;
  label_->setText(lines.join(QLatin1Char('\n')));
  setVisible(!lines.isEmpty());
}

}  // namespace host
