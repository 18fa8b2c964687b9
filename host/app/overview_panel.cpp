#include "host/app/overview_panel.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "host/script/form_overview.h"
#include "platform/automation/error.h"

namespace host {

namespace {

QString q(const text::Text& t) { return QString::fromStdU16String(t); }

constexpr int bookmark_role = Qt::UserRole;

// A sign before the area's name, so the state shows at a glance (and
// without colour); the words follow it.
QString sign(check::State state) {
  switch (state) {
    case check::State::filled: return QStringLiteral("✔");
    case check::State::optional: return QStringLiteral("○");
    case check::State::missing:
    case check::State::unreadable: return QStringLiteral("✘");
  }
  return {};
}

}  // namespace

OverviewPanel::OverviewPanel(QWidget* parent) : QDockWidget(QStringLiteral("完成情况"), parent) {
  setObjectName(QStringLiteral("overview"));
  setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  heading_ = new QLabel(body);
  heading_->setObjectName(QStringLiteral("overview_heading"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  list_ = new QListWidget(body);
  list_->setObjectName(QStringLiteral("overview_list"));
  list_->setAccessibleName(QStringLiteral("完成情况"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  heading_->setBuddy(list_);
  // It shrinks with a small window rather than holding the window up.
  list_->setMinimumHeight(heading_->sizeHint().height());
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(heading_);
  layout->addWidget(list_);
  setWidget(body);
  auto choose = [this](QListWidgetItem* item) {
    const QString bookmark = item->data(bookmark_role).toString();
    if (!bookmark.isEmpty()) emit area_chosen(bookmark);
  };
  connect(list_, &QListWidget::itemClicked, this, choose);
  connect(list_, &QListWidget::itemActivated, this, choose);  // Enter, or a double click
  show_form(nullptr);
}

void OverviewPanel::show_form(const document::Document* doc) {
  if (!doc) return show_areas(std::nullopt, QStringLiteral("没有打开的表单"));
  std::optional<std::vector<check::Area>> areas;
  try {
    areas = form_overview(*doc);
  } catch (const automation::AutomationError&) {
    // A closed document: nothing to show until the next form.
  }
  show_areas(areas, QStringLiteral("此表单没有完成情况"));
}

void OverviewPanel::show_areas(const std::optional<std::vector<check::Area>>& areas, const QString& none) {
  const QString heading = areas ? q(overview_heading(*areas)) : none;
  heading_->setText(heading);
  list_->setAccessibleDescription(heading);
  const int rows = areas ? static_cast<int>(areas->size()) : 0;
  while (list_->count() > rows) delete list_->takeItem(list_->count() - 1);
  while (list_->count() < rows) list_->addItem(new QListWidgetItem);
  for (int i = 0; i < rows; ++i) {
    const check::Area& area = (*areas)[static_cast<std::size_t>(i)];
    const QString name = q(area.name);
    const QString state = q(state_text(area.state));
    QListWidgetItem* item = list_->item(i);
    item->setText(QStringLiteral("%1 %2　%3").arg(sign(area.state), name, state));
    item->setData(Qt::AccessibleTextRole, QStringLiteral("%1：%2").arg(name, state));
    item->setData(bookmark_role, q(area.jump_target));
    item->setToolTip(QStringLiteral("转到表单中的“%1”").arg(name));
    QFont font = list_->font();
    font.setBold(check::fails(area.state));
    item->setFont(font);
    item->setForeground(check::fails(area.state) ? QColor(0xa0, 0x10, 0x10) : list_->palette().text().color());
  }
}

QString OverviewPanel::heading() const { return heading_->text(); }

// As wide as its longest row ("✘ 合作导师的评价　选填，未填写"), not as
// wide as a list would like: it has to fit beside the page.
int OverviewPanel::preferred_width() const { return fontMetrics().horizontalAdvance(QChar(0x4e00)) * 16; }

bool OverviewPanel::fits_beside(int page_width, int window_width) const {
  return window_width >= page_width + preferred_width() + 32;  // the view's scroll bar and frame
}

}  // namespace host
