#pragma once
// What a screen reader hears of a drop-down list: its name is the label
// that names it on the form (its accessible name), its value the item
// shown. Qt's own interface on Linux gives the item shown as the name too,
// so a year list would be read as "1960" instead of "时间 年".

#include <QAccessibleWidget>

class QComboBox;

namespace ui::qt {

class NamedComboBoxAccessible : public QAccessibleWidget {
 public:
  explicit NamedComboBoxAccessible(QComboBox* combo);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& action) override;

 private:
  QComboBox* combo() const;
};

// A drop-down list (not editable) that Qt shows to screen readers through
// NamedComboBoxAccessible.
QComboBox* make_named_combo_box();

}  // namespace ui::qt
