#pragma once
// The view of the form: the rendered document on a paper-white page as wide
// as the page's text, centred on a grey desk, dark text on white whatever
// the desktop theme. By keyboard: Tab and Shift+Tab walk the form's areas
// (the area with the focus wears a clear frame), Enter or Space does what a
// click does, Ctrl+Home and Ctrl+End go to the start and the end, PgUp and
// PgDn a page. A click anywhere in the table cell of an entry area is a
// click on the area. Screen readers see the text and, as its children, every area
// by its caption (form_view_accessible.h).

#include <vector>

#include <QAccessible>
#include <QTextBrowser>
#include <QUrl>

class QMenu;

#include "host/app/rendered_document.h"

namespace host {

class FormView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit FormView(QWidget* parent = nullptr);
  ~FormView() override;

  // What the view shows now (its text document is already set); nullptr
  // when nothing. The view keeps the pointer until the next call.
  void set_rendered(const RenderedDocument* rendered);
  const RenderedDocument* rendered() const { return rendered_; }
  // What the view shows was brought up to date in place (its text
  // document is the same, its areas are new).
  void rendered_changed();

  // The area the keyboard is on, or -1.
  int focused_area() const;
  // Puts the keyboard on area `index` and scrolls it into sight.
  void focus_area(int index);
  // Does what a click on area `index` does, once control is back in the
  // event loop (a dialog may open).
  void activate_area(int index);
  // Scrolls text position `position` to the upper third of the view,
  // unless it is in sight above the lower third already: what a jump went
  // to stands where the eye looks, with what follows it below.
  void show_in_upper_third(int position);
  // Where area `index` is drawn, in the viewport's coordinates (one
  // rectangle per line).
  std::vector<QRect> area_rects(int index) const;

  // For the accessible children: one interface per area, made on demand.
  QAccessibleInterface* area_accessible(int index);

  // The area whose table cell holds the point (in the viewport's
  // coordinates): the cell of an entry area is all of it a target, not
  // only its text. -1 when the cell holds no active area or more than one.
  int area_in_cell_at(const QPoint& point) const;

  // The page's context menu (the caller owns it): copying and selecting
  // the text, nothing of the links the view keeps its areas as.
  QMenu* make_context_menu();

  // The status bar's words for an area: what a click on it will do.
  static QString what_a_click_does(const ClickableArea& area);

 signals:
  // The keyboard moved onto an area (or off all of them: -1).
  void area_focused(int index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void center_page();
  void note_focus();
  // Tells what is under the mouse now that the page moved beneath it.
  void hover_after_scroll();
  void forget_accessibles();
  // The areas the keyboard, the mouse and screen readers were on are gone.
  void forget_areas();

  const RenderedDocument* rendered_ = nullptr;
  int focused_ = -1;
  int pressed_cell_ = -1;  // the area whose cell a press outside its text went to
  int hovered_cell_ = -1;
  QUrl hovered_;  // what the status bar was last told is under the mouse
  std::vector<QAccessible::Id> accessibles_;
};

}  // namespace host
