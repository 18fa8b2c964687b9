#include "host/app/page_preview.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "host/app/conversion_progress.h"
#include "host/app/message_boxes.h"

namespace host {

PagePreview::PagePreview(const QString& pdf, const QString& title, QWidget* parent)
    : QDialog(parent), pages_(new QPdfDocument(this)), view_(new QPdfView(this)) {
  setObjectName(QStringLiteral("page_preview"));
  setWindowTitle(title);
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  pages_->load(pdf);
  view_->setObjectName(QStringLiteral("pages"));
  view_->setDocument(pages_);
  view_->setPageMode(QPdfView::PageMode::MultiPage);
  view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
  view_->setPageSpacing(12);
  view_->setAccessibleName(QStringLiteral("页面"));

  auto* count = new QLabel(QStringLiteral("共 %1 页").arg(pages_->pageCount()), this);
  count->setObjectName(QStringLiteral("page_count"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);

  // A page's width and most of the screen's height, never more than there is.
  QSize size(860, 1000);
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(size);
}

PagePreview::~PagePreview() { view_->setDocument(nullptr); }

void show_page_preview(const QString& docx, QWidget* parent) {
  const QString title = QStringLiteral("打印预览 - %1").arg(QFileInfo(docx).fileName());
  QTemporaryDir work;
  if (!work.isValid()) {
    show_warning(parent, title, QStringLiteral("无法生成打印预览：不能创建临时文件夹。"));
    return;
  }
  const PdfResult made = convert_showing_progress(docx, work.path(), parent, title);
  if (made.cancelled) return;
  if (made.pdf.isEmpty()) {
    show_warning(parent, title, QStringLiteral("无法生成打印预览：") + made.error);
    return;
  }
  PagePreview preview(made.pdf, title, parent);
  if (preview.pages()->status() != QPdfDocument::Status::Ready) {
    show_warning(parent, title, QStringLiteral("无法生成打印预览：LibreOffice 生成的 PDF 无法打开。"));
    return;
  }
  preview.exec();
}

}  // namespace host
