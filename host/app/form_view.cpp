#include "host/app/form_view.h"

#include <algorithm>

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>

#include "host/app/form_view_accessible.h"

namespace host {

namespace {

// The page and the desk, as on paper whatever the desktop's theme.
const QColor paper(Qt::white);
const QColor ink(Qt::black);
const QColor desk(0xd9, 0xd9, 0xd9);
const QColor keyboard_mark(0xb8, 0xd4, 0xff);
const QColor focus_frame(0x0b, 0x3d, 0x91);
const QColor link(0x0b, 0x4f, 0xb3);

}  // namespace

FormView::FormView(QWidget* parent) : QTextBrowser(parent) {
  install_form_view_accessible();
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setReadOnly(true);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard | Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::StrongFocus);

  // The text browser draws the document with its own palette and the
  // viewport fills the page with the viewport's: both are paper and ink.
  auto paper_and_ink = [](QPalette p, const QColor& background) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
      p.setColor(group, QPalette::Base, paper);
      p.setColor(group, QPalette::Window, background);
      p.setColor(group, QPalette::Text, ink);
      p.setColor(group, QPalette::WindowText, ink);
      p.setColor(group, QPalette::Highlight, keyboard_mark);
      p.setColor(group, QPalette::HighlightedText, ink);
      p.setColor(group, QPalette::Link, link);
      p.setColor(group, QPalette::LinkVisited, link);
    }
    return p;
  };
  setPalette(paper_and_ink(palette(), desk));
  setAutoFillBackground(true);
  viewport()->setPalette(paper_and_ink(viewport()->palette(), paper));
  viewport()->setAutoFillBackground(true);
  connect(this, &QTextEdit::selectionChanged, this, &FormView::note_focus);
  connect(this, qOverload<const QUrl&>(&QTextBrowser::highlighted), this, [this](const QUrl& url) { hovered_ = url; });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FormView::hover_after_scroll);
}

FormView::~FormView() { forget_accessibles(); }

void FormView::set_rendered(const RenderedDocument* rendered) {
  rendered_ = rendered;
  forget_areas();
  // Qt's text control takes the application's palette again when the view
  // is left without a document (setDocument(nullptr)): it is told the
  // view's paper and ink once more.
  QEvent palette_change(QEvent::PaletteChange);
  QTextBrowser::changeEvent(&palette_change);
  const int width = rendered && rendered->page_width > 0 ? rendered->page_width : 0;
  if (width > 0) {
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(width);
  } else {
    setLineWrapMode(QTextEdit::WidgetWidth);
  }
  center_page();
}

void FormView::rendered_changed() {
  forget_areas();
  viewport()->update();
}

void FormView::forget_areas() {
  forget_accessibles();
  focused_ = -1;
  pressed_cell_ = hovered_cell_ = -1;
  QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reorder);
}

void FormView::forget_accessibles() {
  for (QAccessible::Id id : accessibles_)
    if (id) QAccessible::deleteAccessibleInterface(id);
  accessibles_.clear();
}

QAccessibleInterface* FormView::area_accessible(int index) {
  if (!rendered_ || index < 0 || index >= static_cast<int>(rendered_->areas.size())) return nullptr;
  if (accessibles_.size() != rendered_->areas.size()) {
    forget_accessibles();
    accessibles_.assign(rendered_->areas.size(), 0);
  }
  QAccessible::Id& id = accessibles_[static_cast<std::size_t>(index)];
  if (!id) id = QAccessible::registerAccessibleInterface(new AreaAccessible(this, index));
  return QAccessible::accessibleInterface(id);
}

// A page narrower than the view stands in its middle; the desk shows on
// both sides.
void FormView::center_page() {
  int side = 0;
  if (lineWrapMode() == QTextEdit::FixedPixelWidth) {
    const int scroll = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    // A little to spare, so rounding never asks for a horizontal scroll bar.
    side = std::max(0, (width() - 2 * frameWidth() - scroll - lineWrapColumnOrWidth() - 8) / 2);
  }
  setViewportMargins(side, 0, side, 0);
}

void FormView::resizeEvent(QResizeEvent* event) {
  QTextBrowser::resizeEvent(event);
  center_page();
}

int FormView::focused_area() const { return focused_; }

// Tab and Shift+Tab move the keyboard from area to area (Qt selects the
// link's text without telling anyone).
bool FormView::focusNextPrevChild(bool next) {
  const bool moved = QTextBrowser::focusNextPrevChild(next);
  note_focus();
  if (focused_ >= 0) emit highlighted(to_url(rendered_->areas[static_cast<std::size_t>(focused_)].link));
  return moved;
}

void FormView::focusInEvent(QFocusEvent* event) {
  QTextBrowser::focusInEvent(event);
  viewport()->update();
}

void FormView::focusOutEvent(QFocusEvent* event) {
  QTextBrowser::focusOutEvent(event);
  viewport()->update();
}

void FormView::note_focus() {
  int now = -1;
  const QTextCursor c = textCursor();
  if (rendered_ && c.hasSelection())
    for (std::size_t i = 0; i < rendered_->areas.size(); ++i) {
      const TextRange& r = rendered_->areas[i].range;
      if (rendered_->areas[i].active && c.selectionStart() < r.end && c.selectionEnd() > r.start) {
        now = static_cast<int>(i);
        break;
      }
    }
  if (now == focused_) return;
  focused_ = now;
  viewport()->update();
  emit area_focused(now);
  if (now >= 0 && hasFocus() && area_accessible(now)) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(now);
    QAccessible::updateAccessibility(&focus);
  }
}

void FormView::focus_area(int index) {
  if (!rendered_ || index < 0 || index >= static_cast<int>(rendered_->areas.size())) return;
  const TextRange& r = rendered_->areas[static_cast<std::size_t>(index)].range;
  QTextCursor c(document());
  c.setPosition(r.start);
  c.setPosition(r.end, QTextCursor::KeepAnchor);
  setTextCursor(c);
  ensureCursorVisible();
  setFocus(Qt::OtherFocusReason);
}

void FormView::activate_area(int index) {
  if (!rendered_ || index < 0 || index >= static_cast<int>(rendered_->areas.size())) return;
  const QUrl link = to_url(rendered_->areas[static_cast<std::size_t>(index)].link);
  QTimer::singleShot(0, this, [this, link] { emit anchorClicked(link); });
}

void FormView::show_in_upper_third(int position) {
  QTextCursor at(document());
  at.setPosition(std::clamp(position, 0, std::max(0, document()->characterCount() - 1)));
  const QRect line = cursorRect(at);
  const int height = viewport()->height();
  if (line.top() >= 0 && line.bottom() <= height * 2 / 3) return;
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->value() + line.top() - height / 3);
}

std::vector<QRect> FormView::area_rects(int index) const {
  std::vector<QRect> rects;
  if (!rendered_ || index < 0 || index >= static_cast<int>(rendered_->areas.size())) return rects;
  const TextRange& r = rendered_->areas[static_cast<std::size_t>(index)].range;
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  for (QTextBlock block = document()->findBlock(r.start); block.isValid() && block.position() < r.end;
       block = block.next()) {
    const QTextLayout* text = block.layout();
    if (!text) continue;
    // Where the block's own coordinates start in the document.
    const QPointF origin = layout->blockBoundingRect(block).topLeft() - text->boundingRect().topLeft();
    for (int i = 0; i < text->lineCount(); ++i) {
      const QTextLine line = text->lineAt(i);
      const int from = std::max(r.start, block.position() + line.textStart());
      const int to = std::min(r.end, block.position() + line.textStart() + line.textLength());
      if (from >= to) continue;
      const qreal x1 = line.cursorToX(from - block.position());
      const qreal x2 = line.cursorToX(to - block.position());
      const QRectF in_doc(origin + QPointF(std::min(x1, x2), line.y()), QSizeF(std::abs(x2 - x1), line.height()));
      rects.push_back(in_doc.toAlignedRect().translated(-scroll));
    }
  }
  return rects;
}

void FormView::paintEvent(QPaintEvent* event) {
  QTextBrowser::paintEvent(event);
  if (focused_ < 0 || !hasFocus()) return;
  // The keyboard's place stays clear even where the focus is hard to see.
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(focus_frame, 2));
  p.setBrush(Qt::NoBrush);
  for (const QRect& r : area_rects(focused_)) p.drawRect(r.adjusted(-2, -1, 2, 1));
}

int FormView::area_in_cell_at(const QPoint& point) const {
  if (!rendered_ || !anchorAt(point).isEmpty()) return -1;  // on the area's text Qt's own link handling acts
  const QPointF in_doc = QPointF(point) + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
  QAbstractTextDocumentLayout* layout = document()->documentLayout();
  const int position = layout->hitTest(in_doc, Qt::FuzzyHit);
  if (position < 0) return -1;
  QTextCursor at(document());
  at.setPosition(position);
  QTextTable* table = at.currentTable();
  if (!table || !layout->frameBoundingRect(table).contains(in_doc)) return -1;
  const QTextTableCell cell = table->cellAt(at);
  if (!cell.isValid()) return -1;
  int found = -1;
  for (std::size_t i = 0; i < rendered_->areas.size(); ++i) {
    const ClickableArea& area = rendered_->areas[i];
    if (area.range.start < cell.firstPosition() || area.range.end > cell.lastPosition()) continue;
    if (!area.active || found >= 0) return -1;  // a cell of several areas: each is clicked on its own text
    found = static_cast<int>(i);
  }
  return found;
}

void FormView::mousePressEvent(QMouseEvent* event) {
  pressed_cell_ = event->button() == Qt::LeftButton ? area_in_cell_at(event->position().toPoint()) : -1;
  QTextBrowser::mousePressEvent(event);
}

void FormView::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = pressed_cell_;
  pressed_cell_ = -1;
  QTextBrowser::mouseReleaseEvent(event);
  if (pressed >= 0 && event->button() == Qt::LeftButton && area_in_cell_at(event->position().toPoint()) == pressed &&
      !textCursor().hasSelection())
    activate_area(pressed);
}

void FormView::mouseMoveEvent(QMouseEvent* event) {
  QTextBrowser::mouseMoveEvent(event);
  const int over = area_in_cell_at(event->position().toPoint());
  if (over == hovered_cell_) return;
  hovered_cell_ = over;
  if (over >= 0) {
    viewport()->setCursor(Qt::PointingHandCursor);
    emit highlighted(to_url(rendered_->areas[static_cast<std::size_t>(over)].link));
  } else if (anchorAt(event->position().toPoint()).isEmpty()) {
    viewport()->unsetCursor();
    emit highlighted(QUrl());
  }
}

QMenu* FormView::make_context_menu() {
  QMenu* menu = createStandardContextMenu();
  // An area's link is the view's own business (formdesk://control/...),
  // never something to copy.
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String("link-copy")) menu->removeAction(action);
  return menu;
}

void FormView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = make_context_menu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}

void FormView::hover_after_scroll() {
  if (!rendered_ || !underMouse()) return;
  const QPoint at = viewport()->mapFromGlobal(QCursor::pos());
  QUrl under(anchorAt(at));
  if (under.isEmpty())
    if (const int cell = area_in_cell_at(at); cell >= 0) under = to_url(rendered_->areas[static_cast<std::size_t>(cell)].link);
  if (under != hovered_) emit highlighted(under);
}

void FormView::keyPressEvent(QKeyEvent* event) {
  const auto mods = event->modifiers() & ~Qt::KeypadModifier;
  QScrollBar* bar = verticalScrollBar();
  switch (event->key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
      if (mods == Qt::ControlModifier || mods == Qt::NoModifier) {
        const bool home = event->key() == Qt::Key_Home;
        QTextCursor c(document());
        c.movePosition(home ? QTextCursor::Start : QTextCursor::End);
        setTextCursor(c);  // Tab then walks on from there
        bar->triggerAction(home ? QAbstractSlider::SliderToMinimum : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
      }
      break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      if (mods == Qt::NoModifier) {
        bar->triggerAction(event->key() == Qt::Key_PageUp ? QAbstractSlider::SliderPageStepSub
                                                          : QAbstractSlider::SliderPageStepAdd);
        event->accept();
        return;
      }
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mods == Qt::NoModifier && focused_ >= 0) {
        activate_area(focused_);
        event->accept();
        return;
      }
      break;
    default: break;
  }
  QTextBrowser::keyPressEvent(event);
}

QString FormView::what_a_click_does(const ClickableArea& area) {
  const QString caption = area.caption.isEmpty() ? QStringLiteral("此处") : QStringLiteral("“%1”").arg(area.caption);
  if (!area.active) return QString();
  switch (area.link.kind) {
    case FormLink::Kind::control: return QStringLiteral("单击填写%1").arg(caption);
    case FormLink::Kind::checkbox: return QStringLiteral("单击勾选或取消勾选%1").arg(caption);
    case FormLink::Kind::free_text: return QStringLiteral("单击输入%1").arg(caption);
  }
  return QString();
}

}  // namespace host
