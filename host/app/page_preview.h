#pragma once
// 打印预览: the form's real pages, as LibreOffice lays them out for
// printing (the very PDF printing makes), one under the other at the
// window's width, with the pictures, headers and footers the form view
// leaves out. The reader's controls: 上一页 and 下一页 (PgUp, PgDn), 缩小
// and 放大 (Ctrl+-, Ctrl++), 适合宽度, and 打印, which prints these very pages.

#include <memory>

#include <QDialog>
#include <QString>

class QLabel;
class QPdfDocument;
class QPdfView;

namespace host {

class PagePreview : public QDialog {
  Q_OBJECT
 public:
  // Shows the pages of `pdf`, which must stay until the preview is closed;
  // `name` is the form's, for the print dialog.
  PagePreview(const QString& pdf, const QString& title, const QString& name, QWidget* parent = nullptr);
  ~PagePreview() override;

  QPdfDocument* pages() const { return pages_; }
  QPdfView* view() const { return view_; }
  // The page at the top of the view, from 0.
  int current_page() const;
  void go_to_page(int page);
  void zoom_by(qreal factor);
  void fit_width();

 private:
  void show_page_number();
  qreal shown_zoom() const;

  QString pdf_;
  QString name_;
  QLabel* where_ = nullptr;
  QPdfDocument* pages_;
  QPdfView* view_;
};

// Makes the pages of the form `docx` (a progress window meanwhile) and
// shows them over `parent` until the user closes the preview; `name` is the
// form's own file name (docx may be a temporary copy of it). Errors are
// shown to the user.
void show_page_preview(const QString& docx, const QString& name, QWidget* parent);

}  // namespace host
