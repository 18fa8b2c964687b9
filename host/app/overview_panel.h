#pragma once
// The "完成情况" panel beside the form: every area the form's completeness
// check reads, in form order, each with its state (filled, missing,
// optional), headed by how many are still missing ("还差 3 项"). It only
// reads the form (form_overview.h). A click on an area, or Enter on it,
// asks the window to go there; nothing opens.

#include <optional>
#include <vector>

#include <QDockWidget>

#include "check/area_state.h"
#include "platform/document/document.h"

class QLabel;
class QListWidget;

namespace host {

class OverviewPanel : public QDockWidget {
  Q_OBJECT
 public:
  explicit OverviewPanel(QWidget* parent = nullptr);

  // Reads the form again and shows what it finds; nullptr: no form open.
  void show_form(const document::Document* doc);

  QString heading() const;
  QListWidget* list() const { return list_; }
  // The width the panel is given beside the form.
  int preferred_width() const;
  // Room for the panel at that width beside a page `page_width` wide in a
  // window `window_width` wide.
  bool fits_beside(int page_width, int window_width) const;

 signals:
  // The bookmark to go to (the area's way-point, or the area itself).
  void area_chosen(const QString& bookmark);

 private:
  void show_areas(const std::optional<std::vector<check::Area>>& areas, const QString& none);

  QLabel* heading_;
  QListWidget* list_;
};

}  // namespace host
