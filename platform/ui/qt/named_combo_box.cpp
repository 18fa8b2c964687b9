#include "platform/ui/qt/named_combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace ui::qt {

namespace {

constexpr char marker[] = "fd_named_by_label";

// Qt asks once per widget, as soon as anything about it changes (adding
// its first item), so the mark is there from the start.
QAccessibleInterface* named_combo_factory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QComboBox") || !object->property(marker).toBool()) return nullptr;
  return new NamedComboBoxAccessible(static_cast<QComboBox*>(object));
}

}  // namespace

QComboBox* make_named_combo_box() {
  static const bool installed = [] {
    QAccessible::installFactory(named_combo_factory);
    return true;
  }();
  (void)installed;
  auto* combo = new QComboBox;
  combo->setProperty(marker, true);
  return combo;
}

NamedComboBoxAccessible::NamedComboBoxAccessible(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QComboBox* NamedComboBoxAccessible::combo() const { return static_cast<QComboBox*>(widget()); }

QString NamedComboBoxAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      const QString name = combo()->accessibleName();
      return name.isEmpty() ? combo()->currentText() : name;
    }
    case QAccessible::Value: return combo()->currentText();
    default: return QAccessibleWidget::text(t);
  }
}

QAccessible::State NamedComboBoxAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.expandable = true;
  s.expanded = combo()->view() && combo()->view()->isVisible();
  s.collapsed = !s.expanded;
  return s;
}

QStringList NamedComboBoxAccessible::actionNames() const {
  return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void NamedComboBoxAccessible::doAction(const QString& action) {
  if (action == showMenuAction() || action == pressAction()) combo()->showPopup();
  else QAccessibleWidget::doAction(action);
}

}  // namespace ui::qt
