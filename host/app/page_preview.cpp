#include "host/app/page_preview.h"

#include <algorithm>

#include <QAction>
#include <QDialogButtonBox>
#include <QPdfPageNavigator>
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
#include "host/app/print_job.h"

namespace host {

PagePreview::PagePreview(const QString& pdf, const QString& title, const QString& name, QWidget* parent)
    : QDialog(parent), pages_(new QPdfDocument(this)), view_(new QPdfView(this)), pdf_(pdf), name_(name) {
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

  auto* tools = new QHBoxLayout;
  auto button = [&](const char* object, const QString& text, const QKeySequence& key, auto act) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(object));
    b->setAutoDefault(false);
    if (!key.isEmpty()) {
      auto* shortcut = new QAction(this);
      shortcut->setShortcut(key);
      connect(shortcut, &QAction::triggered, this, act);
      addAction(shortcut);
      b->setToolTip(QStringLiteral("%1（%2）").arg(text, key.toString(QKeySequence::NativeText)));
    }
    connect(b, &QPushButton::clicked, this, act);
    tools->addWidget(b);
    return b;
  };
  button("previous_page", QStringLiteral("上一页"), QKeySequence(Qt::Key_PageUp), [this] { go_to_page(current_page() - 1); });
  button("next_page", QStringLiteral("下一页"), QKeySequence(Qt::Key_PageDown), [this] { go_to_page(current_page() + 1); });
  where_ = new QLabel(this);
  where_->setObjectName(QStringLiteral("page_number"));
  tools->addWidget(where_);
  tools->addSpacing(12);
  button("zoom_out", QStringLiteral("缩小"), QKeySequence(QStringLiteral("Ctrl+-")), [this] { zoom_by(1 / 1.25); });
  button("zoom_in", QStringLiteral("放大"), QKeySequence(QStringLiteral("Ctrl++")), [this] { zoom_by(1.25); });
  button("fit_width", QStringLiteral("适合宽度"), QKeySequence(QStringLiteral("Ctrl+0")), [this] { fit_width(); });
  tools->addStretch(1);
  button("print", QStringLiteral("打印(&P)…"), QKeySequence(QStringLiteral("Ctrl+P")), [this] {
    print_pdf(pdf_, name_, this);
  });
  connect(view_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &PagePreview::show_page_number);

  auto* count = new QLabel(QStringLiteral("共 %1 页").arg(pages_->pageCount()), this);
  count->setObjectName(QStringLiteral("page_count"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addWidget(view_, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(count);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  show_page_number();

  // A page's width and most of the screen's height, never more than there is.
  QSize size(860, 1000);
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(size);
}

int PagePreview::current_page() const { return view_->pageNavigator()->currentPage(); }

void PagePreview::go_to_page(int page) {
  if (pages_->pageCount() == 0) return;
  view_->pageNavigator()->jump(std::clamp(page, 0, pages_->pageCount() - 1), QPointF(), view_->zoomFactor());
  show_page_number();
}

void PagePreview::zoom_by(qreal factor) {
  // From what is shown now, fitted or not.
  const qreal now = view_->zoomMode() == QPdfView::ZoomMode::Custom ? view_->zoomFactor() : shown_zoom();
  view_->setZoomMode(QPdfView::ZoomMode::Custom);
  view_->setZoomFactor(std::clamp(now * factor, 0.25, 4.0));
}

void PagePreview::fit_width() { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); }

qreal PagePreview::shown_zoom() const {
  // A fitted page is as wide as the view; at zoom 1 it is its width in points at the screen's dots.
  if (pages_->pageCount() == 0) return 1.0;
  const qreal natural = pages_->pagePointSize(0).width() * logicalDpiX() / 72.0;
  return natural > 0 ? view_->viewport()->width() / natural : 1.0;
}

void PagePreview::show_page_number() {
  where_->setText(QStringLiteral("第 %1 页").arg(current_page() + 1));
}

PagePreview::~PagePreview() { view_->setDocument(nullptr); }

void show_page_preview(const QString& docx, const QString& name, QWidget* parent) {
  const QString title = QStringLiteral("打印预览 - %1").arg(name);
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
  PagePreview preview(made.pdf, title, name, parent);
  if (preview.pages()->status() != QPdfDocument::Status::Ready) {
    show_warning(parent, title, QStringLiteral("无法生成打印预览：LibreOffice 生成的 PDF 无法打开。"));
    return;
  }
  preview.exec();
}

}  // namespace host
