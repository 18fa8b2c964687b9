#include "host/app/form_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include "host/app/conversion_progress.h"
#include "host/app/document_patch.h"
#include "host/app/document_renderer.h"
#include "host/app/file_chooser.h"
#include "host/app/free_text_editor.h"
#include "host/app/new_form_dialog.h"
#include "host/script/installation.h"
#include "host/app/message_boxes.h"
#include "host/app/page_preview.h"
#include "host/app/window_placement.h"
#include "platform/automation/error.h"
#include "platform/document/application.h"
#include "platform/office/pdf_maker.h"

namespace host {

namespace {

QString q(const text::Text& t) { return QString::fromStdU16String(t); }
text::Text t(const QString& s) { return s.toStdU16String(); }

const QColor selection_color(0xff, 0xe0, 0x82);

// How long after a change the recovery copy is written: changes come in
// bursts (a dialog writes a dozen bookmarks), and one copy follows them.
constexpr int recovery_delay_ms = 800;

}  // namespace

FormWindow::FormWindow(bindings::ObjectSource& objects, QWidget* parent)
    : QMainWindow(parent),
      view_(new FormView(this)),
      file_(objects, *this),
      printing_(QCoreApplication::applicationFilePath().toStdString()) {
  printing_.on_ready = [this](const std::filesystem::path& copy) { finished_copy_ = copy; };
  printing_.in_background = in_background_with_progress(this);
  document::Application::instance().set_print_service(&printing_);
  // The office that makes the PDFs and the preview gets ready meanwhile.
  office::PdfMaker::instance().warm_up();
  setObjectName(QStringLiteral("formdesk"));
  view_->setObjectName(QStringLiteral("form_view"));
  connect(view_, &QTextBrowser::anchorClicked, this, &FormWindow::activate);
  // The status bar says what a click on the area under the mouse (or the
  // keyboard) will do, in the form's words.
  auto tell = [this](const ClickableArea* area) {
    statusBar()->showMessage(area ? FormView::what_a_click_does(*area) : QString());
  };
  connect(view_, qOverload<const QUrl&>(&QTextBrowser::highlighted), this, [this, tell](const QUrl& url) {
    const auto link = parse_link(url);
    tell(link ? rendered_.find_area(link->kind, link->name) : nullptr);
  });
  connect(view_, &FormView::area_focused, this, [this, tell](int index) {
    tell(index >= 0 ? &rendered_.areas[static_cast<std::size_t>(index)] : nullptr);
  });
  notices_ = new NoticeBar(this);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(notices_);
  layout->addWidget(view_);
  setCentralWidget(central);
  overview_ = new OverviewPanel(this);
  addDockWidget(Qt::RightDockWidgetArea, overview_);
  connect(overview_, &OverviewPanel::area_chosen, this, &FormWindow::go_to);
  recovery_timer_ = new QTimer(this);
  recovery_timer_->setSingleShot(true);
  recovery_timer_->setInterval(recovery_delay_ms);
  connect(recovery_timer_, &QTimer::timeout, this, &FormWindow::update_recovery_copy);
  build_menus();
  statusBar()->setObjectName(QStringLiteral("status"));  // there from the start, never hidden
  // A screen reader reads the status bar's message as the bar's name.
  statusBar()->setAccessibleName(QStringLiteral("状态栏"));
  connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
    statusBar()->setAccessibleName(message.isEmpty() ? QStringLiteral("状态栏") : message);
  });
  restore_window_place(*this, QSize(980, 1100));
  update_title();
}

FormWindow::~FormWindow() {
  document::Application& app = document::Application::instance();
  try {
    if (&app.print_service() == &printing_) app.set_print_service(nullptr);
  } catch (const automation::AutomationError&) {
  }
  unwatch_document();
  view_->set_rendered(nullptr);
  view_->setDocument(nullptr);
}

void FormWindow::form_shown() {
  watch_document();
  rebuild_form_actions();
  refresh();
  view_->verticalScrollBar()->setValue(0);
  show_overview_if_it_fits();
}

// Beside the form when the window leaves the page its width; else the
// user shows it from the View menu.
void FormWindow::show_overview_if_it_fits() {
  if (overview_chosen_) return;
  const bool fits = overview_->fits_beside(view_->lineWrapColumnOrWidth(), width());
  overview_->setVisible(fits);
  if (fits) resizeDocks({overview_}, {overview_->preferred_width()}, Qt::Horizontal);
}

void FormWindow::form_closing() {
  recovery_timer_->stop();
  history_.clear();
  notices_->clear();
  unwatch_document();
  view_->set_rendered(nullptr);
  view_->setDocument(nullptr);  // before the text document it shows goes away
  rendered_ = RenderedDocument{};
  page_is_of_form_ = false;
  overview_->show_form(nullptr);
}

void FormWindow::form_closed() {
  rebuild_form_actions();
  update_title();
  update_edit_actions();
}

void FormWindow::file_named() {
  if (watched_) show_read_only_notice();
  rebuild_recent_menu();
}

void FormWindow::changes_restored() {
  history_.record(*session()->document());
  refresh();
  update_edit_actions();
}

void FormWindow::saved() {
  recovery_timer_->stop();
  update_title();
}

void FormWindow::close_keeping_changes() {
  recovery_timer_->stop();
  file_.close_keeping_changes();
}

void FormWindow::warn(const QString& title, const QString& text) {
  if (error_sink_) return error_sink_(text);
  show_warning(this, title, text);
}

bool FormWindow::ask_yes(const QString& title, const QString& text) {
  return ask(this, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

FormFile::Window::Unsaved FormWindow::ask_unsaved(const QString& text) {
  switch (ask(this, QStringLiteral("formdesk"), text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
              QMessageBox::Save)) {
    case QMessageBox::Save: return Unsaved::save;
    case QMessageBox::Cancel: return Unsaved::cancel;
    default: return Unsaved::discard;
  }
}

QString FormWindow::name_to_save_as(const QString& proposed) {
  return file_chooser().name_to_save_as(this, QStringLiteral("另存为"), proposed);
}

void FormWindow::tell(const QString& text, int timeout_ms) { statusBar()->showMessage(text, timeout_ms); }

void FormWindow::watch_document() {
  unwatch_document();
  if (!file_.is_open()) return;
  watched_ = session()->document();
  page_is_of_form_ = false;
  styles_ = StyleSheet::parse(watched_->custom_part("/word/styles.xml"));
  observer_ = watched_->add_observer([this](const document::DocumentEvent& e) { on_document_event(e); });
  history_.reset(*watched_);
  update_edit_actions();
  show_read_only_notice();
}

// A read-only form (the file cannot be written, or another program has it)
// is filled in as any other; it is saved under another name.
void FormWindow::show_read_only_notice() {
  if (const auto& read_only = watched_->read_only())
    notices_->show_notice(
        NoticeBar::Notice::read_only,
        QStringLiteral("此表单以只读方式打开：%1。表单可以照常填写，但不能保存到原处；请用“另存为”（Ctrl+Shift+S）另存一份。")
            .arg(q(read_only->message)));
  else
    notices_->take_back(NoticeBar::Notice::read_only);
  if (const auto& unlocked = watched_->unlocked())
    notices_->show_notice(NoticeBar::Notice::unlocked,
                          QStringLiteral("%1。表单可以照常填写和保存，但请不要同时在别的程序中编辑它。").arg(q(*unlocked)));
  else
    notices_->take_back(NoticeBar::Notice::unlocked);
}

void FormWindow::on_document_event(const document::DocumentEvent& event) {
  using Kind = document::DocumentEvent::Kind;
  // Protection and saves change nothing on the page (a dialog unprotects
  // the form as it opens and protects it as it closes): the title follows.
  const bool page_unchanged = event.kind == Kind::protected_ || event.kind == Kind::unprotected ||
                              event.kind == Kind::saved || event.kind == Kind::save_failed ||
                              event.kind == Kind::save_withheld;
  if (page_unchanged) {
    update_title();
  } else {
    page_changed_ = true;
    schedule_refresh();
  }
  recovery_timer_->start();
  if (event.kind == Kind::save_failed)
    notices_->show_notice(NoticeBar::Notice::save_failed,
                          QStringLiteral("保存失败：%1。表单中的更改还没有写入文件；可以再次保存，或用“另存为”保存到别处。")
                              .arg(q(event.value)));
  else if (event.kind == Kind::saved)
    notices_->take_back(NoticeBar::Notice::save_failed);
}

void FormWindow::update_recovery_copy() {
  recovery_timer_->stop();
  file_.update_recovery_copy();
}

void FormWindow::unwatch_document() {
  if (watched_) watched_->remove_observer(observer_);
  watched_.reset();
  observer_ = 0;
}

// Changes come in bursts (a dialog writes a dozen bookmarks, then saves):
// they are drawn once, when the event loop next runs, and not while a modal
// dialog is open: the dialog paints at once, and the form is drawn once it
// closed (the step that opened it draws it then; else the wait ends here).
void FormWindow::schedule_refresh() {
  if (refresh_pending_) return;
  refresh_pending_ = true;
  QTimer::singleShot(0, this, [this] { refresh_when_no_modal(); });
}

void FormWindow::refresh_when_no_modal() {
  if (!refresh_pending_) return;
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(100, this, [this] { refresh_when_no_modal(); });
    return;
  }
  refresh();
}

void FormWindow::refresh() {
  refresh_pending_ = false;
  page_changed_ = false;
  if (!file_.is_open()) {
    update_title();
    return;
  }
  const int scroll = view_->verticalScrollBar()->value();
  const int focused = view_->focused_area();
  RenderOptions options;
  options.control_acts = [this](const QString& control) { return session()->has_binding(t(control)); };
  // The page already shows this form: only what changed is drawn anew
  // (the page is laid out as wide as the form's page, as a fresh rendering is).
  const bool patchable = page_is_of_form_ && rendered_.text && rendered_.page_width > 0;
  options.fit_row_heights = !patchable;
  RenderedDocument next = render_document(session()->document()->main_xml(), styles_, options);
  if (patchable && next.page_width == rendered_.page_width && patch_document(*rendered_.text, *next.text)) {
    fit_row_heights(*rendered_.text, next.row_minimums, next.layout_width());
    next.text = std::move(rendered_.text);
    rendered_ = std::move(next);
    view_->rendered_changed();
  } else {
    if (!options.fit_row_heights) fit_row_heights(*next.text, next.row_minimums, next.layout_width());
    view_->set_rendered(nullptr);
    view_->setDocument(next.text.get());
    rendered_ = std::move(next);  // the old text document goes only after the view let go of it
    view_->set_rendered(&rendered_);
    page_is_of_form_ = true;
    view_->verticalScrollBar()->setValue(scroll);
  }
  if (focused >= 0 && view_->hasFocus()) view_->focus_area(focused);
  show_selection();
  overview_->show_form(session()->document().get());
  update_title();
}

void FormWindow::show_selection() {
  QList<QTextEdit::ExtraSelection> marks;
  document::Selection& selection = document::Application::instance().selection();
  const auto at = rendered_.bookmarks.find(q(selection.bookmark()));
  if (selection.document() == session()->document() && at != rendered_.bookmarks.end()) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(rendered_.text.get());
    mark.cursor.setPosition(at->second.start);
    if (at->second.end > at->second.start) {
      mark.cursor.setPosition(at->second.end, QTextCursor::KeepAnchor);
    } else {
      // A way-point marks a place, not text: light up its whole line.
      mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    }
    mark.format.setBackground(selection_color);
    marks.append(mark);
  }
  view_->setExtraSelections(marks);
}

void FormWindow::update_title() {
  if (!file_.is_open()) {
    setWindowTitle(QStringLiteral("formdesk"));
    setWindowModified(false);
    return;
  }
  setWindowTitle(QStringLiteral("%1[*] - formdesk").arg(q(session()->document()->name())));
  setWindowModified(!session()->document()->saved());
}

void FormWindow::activate(const QUrl& url) {
  const auto link = parse_link(url);
  if (!link || !file_.is_open()) return;
  switch (link->kind) {
    case FormLink::Kind::control:
      if (!session()->has_binding(t(link->name))) {
        const ClickableArea* area = rendered_.find_area(link->kind, link->name);
        statusBar()->showMessage(
            QStringLiteral("“%1”没有可执行的操作").arg(area && !area->caption.isEmpty() ? area->caption : link->name),
            4000);
        return;
      }
      run_step([&] { throw_if_failed(session()->click(t(link->name))); });
      break;
    case FormLink::Kind::checkbox:
      run_step([&] { session()->toggle_checkbox(t(link->name)); }, false);
      break;
    case FormLink::Kind::free_text:
      edit_free_text(link->name);
      break;
  }
}

void FormWindow::run_step(const std::function<void()>& step, bool follow_selection) {
  try {
    step();
  } catch (const std::exception& e) {
    show_warning(this, QStringLiteral("formdesk"), q(automation::error_from(e).description()));
  }
  after_user_step(follow_selection);
}

// What a binding did may have changed which document is open (the final
// copy closes the form); then the view follows, and moves to the selection.
void FormWindow::after_user_step(bool follow_selection) {
  if (!session()) return;
  if (finished_copy_) {
    const std::filesystem::path copy = *finished_copy_;
    finished_copy_.reset();
    if (show_finished_copy(copy)) return;
  }
  const auto before = session()->document();
  try {
    session()->follow_application();
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("formdesk"), q(e.description()));
  }
  if (session()->document() != before || !watched_) {
    file_.document_changed();
    watch_document();
  }
  if (session()->document_is_open()) history_.record(*session()->document());
  update_edit_actions();
  rebuild_form_actions();
  // A dialog closed without a change leaves the page as it was drawn.
  if (page_changed_ || refresh_pending_ || session()->document() != before) {
    refresh();
  } else {
    show_selection();
    update_title();
  }
  if (follow_selection) scroll_to_selection();
}

void FormWindow::scroll_to_selection() {
  const auto& selection = document::Application::instance().selection();
  const auto at = rendered_.bookmarks.find(q(selection.bookmark()));
  if (session()->document_is_open() && selection.document() == session()->document() &&
      at != rendered_.bookmarks.end()) {
    QTextCursor cursor(rendered_.text.get());
    cursor.setPosition(at->second.start);
    view_->setTextCursor(cursor);
    view_->show_in_upper_third(at->second.start);
  }
}

void FormWindow::go_to(const QString& bookmark) {
  if (!file_.is_open() || !session()->document_is_open()) return;
  try {
    document::Application::instance().selection().go_to_bookmark(t(bookmark));
  } catch (const automation::AutomationError& e) {
    statusBar()->showMessage(q(e.description()), 4000);
    return;
  }
  show_selection();
  scroll_to_selection();
}

// The form was saved and closed by the final copy; the copy it made is
// what the applicant wants to see now, and it is not to be changed.
bool FormWindow::show_finished_copy(const std::filesystem::path& copy) {
  if (!file_.open_to_view(copy)) return false;
  notices_->show_notice(NoticeBar::Notice::final_copy,
                        QStringLiteral("这是生成的打印稿（%1），只供查看和打印。要修改申请书，请重新打开表单。")
                            .arg(QString::fromStdString(copy.string())));
  return true;
}

void FormWindow::edit_free_text(const QString& bookmark) {
  QString current;
  try {
    current = q(session()->free_text(t(bookmark)));
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("formdesk"), q(e.description()));
    return;
  }
  const ClickableArea* area = rendered_.find_area(FormLink::Kind::free_text, bookmark);
  FreeTextEditor editor(
      bookmark, area ? area->caption : QString(), editor_text_from_bookmark(current),
      [&](const QString& typed) -> std::optional<QString> {
        if (typed == editor_text_from_bookmark(current)) return std::nullopt;
        try {
          session()->set_free_text(t(bookmark), t(typed));
        } catch (const automation::AutomationError& e) {
          return q(e.description());
        }
        return std::nullopt;
      },
      this);
  if (editor.exec() == QDialog::Accepted) after_user_step(false);
}

void FormWindow::undo() { step_through_history(false); }
void FormWindow::redo() { step_through_history(true); }

void FormWindow::step_through_history(bool forward) {
  if (!file_.is_open() || !(forward ? history_.can_redo() : history_.can_undo())) return;
  try {
    if (forward) history_.redo(*session()->document());
    else history_.undo(*session()->document());
  } catch (const automation::AutomationError& e) {
    show_warning(this, forward ? QStringLiteral("重做") : QStringLiteral("撤销"), q(e.description()));
  }
  refresh();
  update_edit_actions();
}

void FormWindow::choose_and_open() {
  const QString start = file_.is_open() ? q(session()->document()->folder()) : documents_folder();
  const QString path = file_chooser().form_to_open(this, QStringLiteral("打开表单"), start);
  if (!path.isEmpty()) open_form(path);
}

void FormWindow::new_form() {
  NewFormDialog ask(this);
  if (ask.exec() != QDialog::Accepted) return;
  std::filesystem::path made;
  try {
    made = new_form_from_template(Installation::of_this_program(), ask.kind().edition, ask.folder().toStdString(),
                                  ask.kind().file_stem.toStdString());
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("新建申请书"), QStringLiteral("不能新建申请书：%1").arg(q(e.description())));
    return;
  }
  open_form(QString::fromStdString(made.string()));
}

// The form as it is now, saved or not: its pages are made from a copy
// written for the preview alone.
void FormWindow::preview() {
  if (!file_.is_open()) return;
  const auto doc = session()->document();
  const QString name = q(doc->name());
  const QString title = QStringLiteral("打印预览 - %1").arg(name);
  QTemporaryDir work;
  if (!work.isValid()) {
    show_warning(this, title, QStringLiteral("无法生成打印预览：不能创建临时文件夹。"));
    return;
  }
  const std::filesystem::path copy = std::filesystem::path(work.path().toStdString()) / doc->full_name().filename();
  try {
    doc->write_copy(copy);
  } catch (const automation::AutomationError& e) {
    show_warning(this, title, QStringLiteral("无法生成打印预览：%1").arg(q(e.description())));
    return;
  }
  show_page_preview(QString::fromStdString(copy.string()), name, this);
}

// Printing runs in a process of its own (formdesk print FILE), which shows
// its progress while LibreOffice lays the pages out.
void FormWindow::print() {
  if (!file_.saved_for(QStringLiteral("打印"))) return;
  try {
    printing_.print(session()->document()->full_name());
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("打印"), QStringLiteral("无法启动打印程序：%1").arg(q(e.description())));
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (!file_.confirm_discard()) {
    event->ignore();
    return;
  }
  file_.close();
  remember_window_place(*this);
  event->accept();
}

void FormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  fit_to_screen(*this);  // now with the frame the window manager gave it
}

}  // namespace host
