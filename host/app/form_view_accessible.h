#pragma once
// The form view as a screen reader (AT-SPI) sees it: a document whose text
// can be read, with every clickable area of the form as a child: an entry
// area or a free-text area as a button named by its caption and what is
// filled in, a check box as a check box, focusable and activated as a click
// would; a cell a click does nothing to is static text.

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

namespace host {

class FormView;

class FormViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit FormViewAccessible(FormView* view);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // QAccessibleTextInterface: the text of the whole form.
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int start, int end) override;
  QString attributes(int offset, int* start, int* end) const override;

 private:
  FormView* view() const;
};

class AreaAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AreaAccessible(FormView* view, int index);

  bool isValid() const override;
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<FormView> view_;
  int index_;
};

// Makes Qt use FormViewAccessible for every FormView (once per process).
void install_form_view_accessible();

}  // namespace host
