#include "platform/ui/qt/form_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "platform/ui/accessible_names.h"
#include "platform/ui/qt/item_list_model.h"
#include "platform/ui/qt/named_combo_box.h"

namespace ui::qt {

namespace {

QString q(text::TextView t) { return QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size())); }
text::Text t(const QString& s) { return s.toStdU16String(); }

// The model keeps line breaks as typed on the form (CR LF); Qt edits LF.
// A text read from the document brings its line breaks as Chr(11), shown
// as the lines they are.
QString to_widget_lines(text::TextView s) {
  return q(text::replace_all(text::replace_all(s, u"\r\n", u"\n").c_str(), u"\v", u"\n"));
}
text::Text from_widget_lines(const QString& s) {
  return text::replace_all(t(s).c_str(), u"\n", u"\r\n");
}

Qt::Alignment qt_alignment(Alignment a) {
  switch (a) {
    case Alignment::center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Alignment::right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

constexpr int twips_per_pixel = 15;  // at 96 dots per inch

// What a window manager's frame is likely to take around a dialog: the
// frame is known only once the dialog is shown.
constexpr QSize assumed_frame(8, 32);

// The free area of the screen the dialog opens on (its owner's, else the
// primary one), the frame left out.
QRect free_area(const QWidget* owner) {
  QScreen* screen = owner ? owner->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
}
QSize room_on_screen(const QWidget* owner) { return free_area(owner).size() - assumed_frame; }

}  // namespace

FormDialog::FormDialog(Form& form, QWidget* owner) : QDialog(owner), form_(&form) {
  setObjectName(q(form.name()));
  setWindowTitle(q(form.caption()));
  switch (form.border_style()) {
    case BorderStyle::none:
      setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
      break;
    case BorderStyle::fixed_single:
      setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
      break;
    case BorderStyle::sizable:
      setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
      break;
  }

  // The rows stand on a page of their own: in the dialog itself, or in a
  // scroll area when the dialog would not fit the screen (a large scale on
  // a small screen).
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(8);
  build_rows(form.layout(), grid);

  // Tab follows the rows.
  QWidget* previous = nullptr;
  for (Control* c : form.layout().controls_in_order()) {
    QWidget* w = widget_of(*c);
    if (!w || !c->takes_focus()) continue;
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }

  const QSize designed(form.width_twips() / twips_per_pixel, form.height_twips() / twips_per_pixel);
  grid->activate();
  const QSize needed = page->sizeHint().expandedTo(designed);
  const QSize room = room_on_screen(owner);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  if (needed.width() <= room.width() && needed.height() <= room.height()) {
    outer->addWidget(page);
    if (form.border_style() != BorderStyle::sizable) {
      if (designed.isEmpty()) outer->setSizeConstraint(QLayout::SetFixedSize);  // exactly what the rows need
      else setFixedSize(needed);  // the designed size, or more if the rows need it
    }
  } else {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("page_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    outer->addWidget(scroll);
    const QSize bars(scroll->verticalScrollBar()->sizeHint().width(), scroll->horizontalScrollBar()->sizeHint().height());
    const QSize shown = (needed + bars).boundedTo(room);
    if (form.border_style() == BorderStyle::sizable) resize(shown);
    else setFixedSize(shown);
  }
  // Whatever has the focus is scrolled into sight.
  if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("page_scroll")))
    focus_scroll_ = connect(qApp, &QApplication::focusChanged, scroll, [scroll](QWidget*, QWidget* now) {
      if (now && scroll->widget()->isAncestorOf(now)) scroll->ensureWidgetVisible(now);
    });

  name_controls();

  // The user's focus moves are noted in the model.
  focus_connection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (!form_ || !now) return;
    for (auto& [control, widget] : widgets_)
      if (widget == now || widget->isAncestorOf(now)) {
        form_->note_user_focus(const_cast<Control*>(control));
        show_enter_target();
        return;
      }
  });

  form.set_view(this);
  if (Control* focus = form.focus()) focus_changed(*focus);
  show_enter_target();
}

FormDialog::~FormDialog() {
  disconnect(focus_connection_);
  disconnect(focus_scroll_);
  detach();
}

void FormDialog::detach() {
  if (form_ && form_->view() == this) form_->set_view(nullptr);
  form_ = nullptr;
}

void FormDialog::name_controls() {
  if (!form_) return;
  for (const auto& [control, widget] : widgets_) {
    widget->setAccessibleName(q(accessible_name(*form_, *control)));
    if (control->kind() == ControlKind::label)
      if (Control* buddy = buddy_of(*form_, static_cast<const Label&>(*control)))
        static_cast<QLabel*>(widget)->setBuddy(widget_of(*buddy));
  }
}

void FormDialog::show_enter_target() {
  if (!form_) return;
  const Button* target = form_->enter_target();
  for (const auto& [control, widget] : widgets_)
    if (control->kind() == ControlKind::button) static_cast<QPushButton*>(widget)->setDefault(control == target);
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (enter && modifiers == Qt::NoModifier && form_) {
    // Qt's own default-button handling stays out: the form decides.
    if (form_->press_enter()) event->accept();
    else event->ignore();
    return;
  }
  QDialog::keyPressEvent(event);
}

QWidget* FormDialog::widget_of(const Control& control) const {
  auto it = widgets_.find(&control);
  return it == widgets_.end() ? nullptr : it->second;
}

void FormDialog::build_rows(const Layout& layout, QGridLayout* grid) {
  // Column 0 holds the captions; a grid's controls stand one per column
  // after it, and every other row spans those columns.
  const int columns = std::max<int>(1, static_cast<int>(layout.grid_columns()));
  int r = 0;
  for (const Row& row : layout.rows()) {
    if (row.caption) {
      QWidget* caption = make_widget(*row.caption);
      grid->addWidget(caption, r, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (row.in_grid) {
      for (std::size_t column = 0; column < row.items.size(); ++column) {
        Control* c = row.items[column];
        const Qt::Alignment heading = c->kind() == ControlKind::label ? Qt::AlignHCenter : Qt::Alignment();
        grid->addWidget(make_widget(*c), r, 1 + static_cast<int>(column), heading);
      }
      ++r;
      continue;
    }
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    bool stretches = false;
    if (row.align != RowAlign::left) line->addStretch(1);
    for (Control* c : row.items) {
      QWidget* w = make_widget(*c);
      const bool wide = (c->kind() == ControlKind::text_box && static_cast<TextBox*>(c)->width_chars() == 0) ||
                        c->kind() == ControlKind::list_box || c->kind() == ControlKind::frame;
      stretches = stretches || wide;
      line->addWidget(w, wide ? 1 : 0);
    }
    if (row.align == RowAlign::center || (row.align == RowAlign::left && !stretches)) line->addStretch(1);
    if (row.caption || row.continues) grid->addLayout(line, r, 1, 1, columns);
    else grid->addLayout(line, r, 0, 1, columns + 1);
    ++r;
  }
  for (int column = 1; column <= columns; ++column) grid->setColumnStretch(column, 1);
}

QWidget* FormDialog::make_widget(Control& control) {
  QWidget* w = nullptr;
  switch (control.kind()) {
    case ControlKind::label: {
      auto& label = static_cast<Label&>(control);
      auto* l = new QLabel(q(label.caption()));
      l->setAlignment(qt_alignment(label.alignment()));
      w = l;
      break;
    }
    case ControlKind::text_box: {
      auto& box = static_cast<TextBox&>(control);
      if (box.multi_line()) {
        auto* e = new QPlainTextEdit(to_widget_lines(box.text()));
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        e->setTabChangesFocus(true);
        const int frame = 2 * e->frameWidth() + 2 * static_cast<int>(e->document()->documentMargin());
        e->setFixedHeight(box.lines() * e->fontMetrics().lineSpacing() + frame);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 40);
        w = e;
      } else {
        auto* e = new QLineEdit(q(box.text()));
        if (box.max_length() > 0) e->setMaxLength(box.max_length());
        e->setAlignment(qt_alignment(box.alignment()));
        if (box.width_chars() > 0)
          e->setFixedWidth(e->fontMetrics().averageCharWidth() * box.width_chars() + 16);
        else
          e->setMinimumWidth(e->fontMetrics().averageCharWidth() * 30);
        w = e;
      }
      break;
    }
    case ControlKind::combo_box: {
      auto& combo = static_cast<ComboBox&>(control);
      QComboBox* c = make_named_combo_box();
      c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
      if (combo.width_chars() > 0) c->setMinimumContentsLength(combo.width_chars());
      w = c;
      break;
    }
    case ControlKind::tick_box: {
      auto& box = static_cast<TickBox&>(control);
      auto* c = new QCheckBox(q(box.caption()));
      if (box.caption_left()) c->setLayoutDirection(Qt::RightToLeft);
      w = c;
      break;
    }
    case ControlKind::button: {
      auto& button = static_cast<Button&>(control);
      auto* b = new QPushButton(q(button.caption()));
      b->setAutoDefault(false);
      if (button.caption().size() <= 1) b->setFixedWidth(b->fontMetrics().height() + 14);
      w = b;
      break;
    }
    case ControlKind::list_box: {
      auto& list = static_cast<ListBox&>(control);
      auto* l = new QListView;
      // Every row is one line of the same font: its height is measured once,
      // not for each of tens of thousands of rows.
      l->setUniformItemSizes(true);
      l->setModel(new ItemListModel(list, l));
      l->setEditTriggers(QAbstractItemView::NoEditTriggers);
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      l->setMinimumHeight(list.visible_rows() * l->fontMetrics().lineSpacing() + 8);
      w = l;
      break;
    }
    case ControlKind::frame: {
      auto& frame = static_cast<Frame&>(control);
      auto* g = new QGroupBox(q(frame.caption()));
      auto* inner = new QGridLayout(g);
      build_rows(frame.layout(), inner);
      w = g;
      break;
    }
    case ControlKind::picture: {
      auto& picture = static_cast<Picture&>(control);
      auto* l = new QLabel;
      if (!picture.image().empty()) l->setPixmap(QPixmap(QString::fromStdString(picture.image().string())));
      else l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      if (picture.width() > 0) l->setFixedSize(picture.width(), picture.height());
      w = l;
      break;
    }
  }
  w->setObjectName(q(control.name()));
  widgets_[&control] = w;
  for (Property p : {Property::items, Property::selection, Property::value, Property::text,
                     Property::color, Property::enabled, Property::visible})
    refresh(control, p);
  connect_widget(control, w);
  return w;
}

void FormDialog::connect_widget(Control& control, QWidget* widget) {
  Control* c = &control;
  switch (control.kind()) {
    case ControlKind::text_box:
      if (auto* e = qobject_cast<QLineEdit*>(widget)) {
        connect(e, &QLineEdit::textEdited, this, [c](const QString& s) { static_cast<TextBox*>(c)->set_text(t(s)); });
      } else if (auto* p = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(p, &QPlainTextEdit::textChanged, this, [c, p] {
          auto* box = static_cast<TextBox*>(c);
          const text::Text typed = from_widget_lines(p->toPlainText());
          if (typed != box->text()) box->set_text(typed);
        });
      }
      break;
    case ControlKind::combo_box:
      connect(static_cast<QComboBox*>(widget), &QComboBox::activated, this,
              [c](int index) { static_cast<ComboBox*>(c)->set_list_index(index); });
      break;
    case ControlKind::tick_box:
      connect(static_cast<QCheckBox*>(widget), &QCheckBox::clicked, this, [this, c] {
        static_cast<TickBox*>(c)->user_click();
        if (widget_of(*c)) refresh(*c, Property::value);  // the model decides the state
      });
      break;
    case ControlKind::button:
      connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
              [c] { static_cast<Button*>(c)->click(); });
      break;
    case ControlKind::list_box: {
      auto* l = static_cast<QListView*>(widget);
      connect(l->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
              [c](const QModelIndex& current) {
                auto* list = static_cast<ListBox*>(c);
                const int row = current.isValid() ? current.row() : -1;
                if (row != list->list_index() && row < list->list_count()) list->set_list_index(row);
              });
      connect(l, &QListView::doubleClicked, this,
              [c](const QModelIndex& index) { static_cast<ListBox*>(c)->user_double_click(index.row()); });
      break;
    }
    default: break;
  }
}

void FormDialog::control_changed(Control& control, Property what) {
  if (!widget_of(control)) return;
  refresh(control, what);
  if (what == Property::caption) name_controls();  // a label's caption names its buddy too
}

void FormDialog::refresh(Control& control, Property what) {
  QWidget* w = widget_of(control);
  if (!w) return;
  switch (what) {
    case Property::enabled: w->setEnabled(control.enabled()); return;
    case Property::visible:
      if (!control.visible()) w->setVisible(false);
      else if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->setVisible(true);
      return;
    default: break;
  }
  switch (control.kind()) {
    case ControlKind::label: {
      auto& label = static_cast<Label&>(control);
      auto* l = static_cast<QLabel*>(w);
      if (what == Property::caption) l->setText(q(label.caption()));
      if (what == Property::color) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, label.color() == TextColor::button_face
                                             ? p.color(QPalette::Button) : QApplication::palette().color(QPalette::WindowText));
        l->setPalette(p);
      }
      break;
    }
    case ControlKind::text_box: {
      auto& box = static_cast<TextBox&>(control);
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (what == Property::text && t(e->text()) != box.text()) e->setText(q(box.text()));
        if (what == Property::max_length) e->setMaxLength(box.max_length() > 0 ? box.max_length() : 32767);
      } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (what == Property::text && from_widget_lines(p->toPlainText()) != box.text())
          p->setPlainText(to_widget_lines(box.text()));
      }
      break;
    }
    case ControlKind::combo_box: {
      auto& combo = static_cast<ComboBox&>(control);
      auto* c = static_cast<QComboBox*>(w);
      if (what == Property::items) {
        QSignalBlocker block(c);
        c->clear();
        for (const text::Text& item : combo.items()) c->addItem(q(item));
      }
      if (what == Property::items || what == Property::selection) {
        QSignalBlocker block(c);
        c->setCurrentIndex(combo.list_index());
      }
      break;
    }
    case ControlKind::tick_box: {
      auto& box = static_cast<TickBox&>(control);
      auto* c = static_cast<QCheckBox*>(w);
      if (what == Property::caption) c->setText(q(box.caption()));
      if (what == Property::value) {
        QSignalBlocker block(c);
        c->setTristate(box.value() == TickBox::greyed);
        c->setCheckState(box.value() == TickBox::ticked   ? Qt::Checked
                         : box.value() == TickBox::greyed ? Qt::PartiallyChecked
                                                          : Qt::Unchecked);
      }
      break;
    }
    case ControlKind::button:
      if (what == Property::caption) static_cast<QPushButton*>(w)->setText(q(static_cast<Button&>(control).caption()));
      break;
    case ControlKind::list_box: {
      auto& list = static_cast<ListBox&>(control);
      auto* l = static_cast<QListView*>(w);
      // The view follows; the model already holds what it reports back.
      if (what == Property::items) static_cast<ItemListModel*>(l->model())->items_changed();
      if (what == Property::items || what == Property::selection) {
        const QModelIndex current = l->model()->index(list.list_index(), 0);
        if (current.isValid()) {
          l->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        } else {
          l->selectionModel()->clear();
        }
      }
      break;
    }
    case ControlKind::frame:
      if (what == Property::caption) static_cast<QGroupBox*>(w)->setTitle(q(static_cast<Frame&>(control).caption()));
      break;
    case ControlKind::picture:
      if (what == Property::value) {
        auto& picture = static_cast<Picture&>(control);
        static_cast<QLabel*>(w)->setPixmap(QPixmap(QString::fromStdString(picture.image().string())));
      }
      break;
  }
}

void FormDialog::focus_changed(Control& control) {
  if (QWidget* w = widget_of(control)) w->setFocus(Qt::OtherFocusReason);
}

void FormDialog::caption_changed() {
  if (!form_) return;
  setWindowTitle(q(form_->caption()));
  name_controls();  // a list no label names goes by the form's caption
}

void FormDialog::form_unloaded(UnloadReason) {
  // The handler that unloaded the form is still running; the window goes
  // now and the modal loop ends once control is back in the event loop.
  detach();
  done(QDialog::Accepted);
}

void FormDialog::reject() {
  if (form_) form_->close_box();
  else QDialog::reject();
}

void FormDialog::closeEvent(QCloseEvent* event) {
  if (form_) {
    event->ignore();  // the form decides; its unload closes the window
    form_->close_box();
  } else {
    QDialog::closeEvent(event);
  }
}

void FormDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!form_) return;
  // The system's default position cascades from the top left of the owner
  // (or of the screen), where a new window of its own would open; the
  // others are centred.
  constexpr QPoint cascade(40, 40);
  const QRect area = free_area(parentWidget());
  const StartPosition p = form_->start_position();
  if (p == StartPosition::windows_default && parentWidget()) {
    move(parentWidget()->window()->geometry().topLeft() + cascade);
  } else if (p != StartPosition::center_owner || !parentWidget()) {
    move(p == StartPosition::windows_default ? area.topLeft() + cascade : area.center() - rect().center());
  }
  // Never off the screen, the title bar first.
  const QSize frame = frameGeometry().size() == size() ? size() + assumed_frame : frameGeometry().size();
  QPoint at = pos();
  at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width())));
  at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height())));
  if (at != pos()) move(at);
}

}  // namespace ui::qt
