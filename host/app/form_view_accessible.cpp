#include "host/app/form_view_accessible.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWidget>

#include "host/app/form_view.h"

namespace host {

namespace {

QAccessibleInterface* form_view_factory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("host::FormView")) return nullptr;
  return new FormViewAccessible(static_cast<FormView*>(object));
}

const ClickableArea* area_of(const FormView* view, int index) {
  if (!view || !view->rendered() || index < 0 || index >= static_cast<int>(view->rendered()->areas.size()))
    return nullptr;
  return &view->rendered()->areas[static_cast<std::size_t>(index)];
}

}  // namespace

void install_form_view_accessible() {
  static const bool installed = [] {
    QAccessible::installFactory(form_view_factory);
    return true;
  }();
  (void)installed;
}

// --- the view ---

FormViewAccessible::FormViewAccessible(FormView* view) : QAccessibleWidget(view, QAccessible::Document) {}

FormView* FormViewAccessible::view() const { return static_cast<FormView*>(widget()); }

int FormViewAccessible::childCount() const {
  const RenderedDocument* r = view()->rendered();
  return r ? static_cast<int>(r->areas.size()) : 0;
}

QAccessibleInterface* FormViewAccessible::child(int index) const { return view()->area_accessible(index); }

int FormViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int i = 0; i < childCount(); ++i)
    if (view()->area_accessible(i) == child) return i;
  return -1;
}

QAccessibleInterface* FormViewAccessible::childAt(int x, int y) const {
  const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
  for (int i = 0; i < childCount(); ++i)
    for (const QRect& r : view()->area_rects(i))
      if (r.contains(at)) return view()->area_accessible(i);
  return nullptr;
}

QAccessible::State FormViewAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.readOnly = true;
  s.multiLine = true;
  return s;
}

void* FormViewAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

void FormViewAccessible::selection(int index, int* start, int* end) const {
  const QTextCursor c = view()->textCursor();
  *start = *end = 0;
  if (index == 0 && c.hasSelection()) {
    *start = c.selectionStart();
    *end = c.selectionEnd();
  }
}

int FormViewAccessible::selectionCount() const { return view()->textCursor().hasSelection() ? 1 : 0; }

int FormViewAccessible::cursorPosition() const { return view()->textCursor().position(); }

void FormViewAccessible::setCursorPosition(int position) {
  QTextCursor c(view()->document());
  c.setPosition(std::clamp(position, 0, characterCount()));
  view()->setTextCursor(c);
}

QString FormViewAccessible::text(int start, int end) const {
  QTextCursor c(view()->document());
  c.setPosition(std::clamp(start, 0, characterCount()));
  c.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
  QString s = c.selectedText();
  s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return s;
}

int FormViewAccessible::characterCount() const { return std::max(0, view()->document()->characterCount() - 1); }

QRect FormViewAccessible::characterRect(int offset) const {
  QTextCursor c(view()->document());
  c.setPosition(std::clamp(offset, 0, characterCount()));
  const QRect r = view()->cursorRect(c);
  return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
}

int FormViewAccessible::offsetAtPoint(const QPoint& point) const {
  return view()->cursorForPosition(view()->viewport()->mapFromGlobal(point)).position();
}

void FormViewAccessible::scrollToSubstring(int start, int end) {
  QTextCursor c(view()->document());
  c.setPosition(std::clamp(start, 0, characterCount()));
  c.setPosition(std::clamp(end, 0, characterCount()), QTextCursor::KeepAnchor);
  view()->setTextCursor(c);
  view()->ensureCursorVisible();
}

QString FormViewAccessible::attributes(int offset, int* start, int* end) const {
  *start = 0;
  *end = characterCount();
  (void)offset;
  return QString();
}

// --- an area ---

AreaAccessible::AreaAccessible(FormView* view, int index) : view_(view), index_(index) {}

bool AreaAccessible::isValid() const { return area_of(view_, index_) != nullptr; }

QWindow* AreaAccessible::window() const { return view_ ? view_->window()->windowHandle() : nullptr; }

QAccessibleInterface* AreaAccessible::parent() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString AreaAccessible::text(QAccessible::Text t) const {
  const ClickableArea* area = area_of(view_, index_);
  if (!area) return {};
  switch (t) {
    case QAccessible::Name: {
      // A button's value reaches a screen reader only in its name (AT-SPI
      // carries no text value for buttons): the caption, then what is
      // filled in.
      const QString value = text(QAccessible::Value).simplified();
      return value.isEmpty() ? area->caption : QStringLiteral("%1：%2").arg(area->caption, value);
    }
    case QAccessible::Description: return FormView::what_a_click_does(*area);
    case QAccessible::Value: {
      if (area->link.kind == FormLink::Kind::checkbox) return {};
      QTextCursor c(view_->document());
      c.setPosition(area->range.start);
      c.setPosition(area->range.end, QTextCursor::KeepAnchor);
      return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    default: return {};
  }
}

QRect AreaAccessible::rect() const {
  if (!view_) return {};
  QRect all;
  for (const QRect& r : view_->area_rects(index_)) all = all.united(r);
  return QRect(view_->viewport()->mapToGlobal(all.topLeft()), all.size());
}

QAccessible::Role AreaAccessible::role() const {
  const ClickableArea* area = area_of(view_, index_);
  if (!area) return QAccessible::NoRole;
  // A cell a click does nothing to (a code the picker fills in) is text to
  // read, not a button that does nothing.
  if (!area->active) return QAccessible::StaticText;
  return area->link.kind == FormLink::Kind::checkbox ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State AreaAccessible::state() const {
  QAccessible::State s;
  const ClickableArea* area = area_of(view_, index_);
  if (!area) {
    s.invalid = true;
    return s;
  }
  s.focusable = area->active;
  s.focused = view_->hasFocus() && view_->focused_area() == index_;
  s.disabled = !area->active;
  if (area->link.kind == FormLink::Kind::checkbox) {
    s.checkable = true;
    QTextCursor c(view_->document());
    c.setPosition(area->range.start);
    c.setPosition(area->range.end, QTextCursor::KeepAnchor);
    s.checked = c.selectedText().contains(QChar(0x2612));
  }
  const QRect visible = view_->viewport()->rect();
  bool shown = false;
  for (const QRect& r : view_->area_rects(index_)) shown = shown || visible.intersects(r);
  s.offscreen = !shown;
  return s;
}

void* AreaAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList AreaAccessible::actionNames() const {
  const ClickableArea* area = area_of(view_, index_);
  if (!area || !area->active) return {};
  QStringList names{pressAction(), setFocusAction()};
  if (area->link.kind == FormLink::Kind::checkbox) names.insert(1, toggleAction());
  return names;
}

void AreaAccessible::doAction(const QString& action) {
  if (!view_ || !isValid()) return;
  if (action == setFocusAction()) view_->focus_area(index_);
  else if (action == pressAction() || action == toggleAction()) view_->activate_area(index_);
}

}  // namespace host
