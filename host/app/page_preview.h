#pragma once
// 打印预览: the form's real pages, as LibreOffice lays them out for
// printing (the very PDF printing makes), one under the other at the
// window's width, with the pictures, headers and footers the form view
// leaves out.

#include <memory>

#include <QDialog>
#include <QString>

class QPdfDocument;
class QPdfView;

namespace host {

class PagePreview : public QDialog {
  Q_OBJECT
 public:
  // Shows the pages of `pdf`, which must stay until the preview is closed.
  PagePreview(const QString& pdf, const QString& title, QWidget* parent = nullptr);
  ~PagePreview() override;

  QPdfDocument* pages() const { return pages_; }
  QPdfView* view() const { return view_; }

 private:
  QPdfDocument* pages_;
  QPdfView* view_;
};

// Makes the pages of the saved form `docx` (a progress window meanwhile)
// and shows them over `parent` until the user closes the preview. Errors
// are shown to the user.
void show_page_preview(const QString& docx, QWidget* parent);

}  // namespace host
