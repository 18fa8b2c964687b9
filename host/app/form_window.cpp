#include "host/app/form_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "host/app/conversion_progress.h"
#include "host/app/document_renderer.h"
#include "host/app/file_chooser.h"
#include "host/app/free_text_editor.h"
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
      objects_(objects),
      view_(new FormView(this)),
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
  recovery_timer_ = new QTimer(this);
  recovery_timer_->setSingleShot(true);
  recovery_timer_->setInterval(recovery_delay_ms);
  connect(recovery_timer_, &QTimer::timeout, this, &FormWindow::update_recovery_copy);
  build_menus();
  statusBar()->setObjectName(QStringLiteral("status"));  // there from the start, never hidden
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

void FormWindow::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  QToolBar* bar = addToolBar(QStringLiteral("文件"));
  bar->setObjectName(QStringLiteral("file_toolbar"));
  bar->setMovable(false);

  QAction* open = file->addAction(QStringLiteral("打开(&O)…"), this, &FormWindow::choose_and_open);
  open->setShortcut(QKeySequence::Open);
  recent_menu_ = file->addMenu(QStringLiteral("最近打开的文件(&R)"));
  recent_menu_->setObjectName(QStringLiteral("recent_menu"));
  rebuild_recent_menu();
  save_action_ = file->addAction(QStringLiteral("保存(&S)"), this, [this] { save(); });
  save_action_->setShortcut(QKeySequence::Save);
  save_action_->setObjectName(QStringLiteral("save"));
  save_as_action_ = file->addAction(QStringLiteral("另存为(&A)…"), this, [this] { save_as(); });
  save_as_action_->setShortcut(QKeySequence::SaveAs);
  save_as_action_->setObjectName(QStringLiteral("save_as"));
  preview_action_ = file->addAction(QStringLiteral("打印预览(&V)…"), this, &FormWindow::preview);
  preview_action_->setObjectName(QStringLiteral("action_preview"));
  print_action_ = file->addAction(QStringLiteral("打印(&P)…"), this, &FormWindow::print);
  print_action_->setShortcut(QKeySequence::Print);
  close_action_ = file->addAction(QStringLiteral("关闭(&C)"), this, [this] {
    if (confirm_discard()) close_form();
  });
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);
  bar->addAction(open);
  bar->addAction(save_action_);
  bar->addAction(preview_action_);
  bar->addAction(print_action_);
  bar->addAction(close_action_);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
  undo_action_ = edit->addAction(QStringLiteral("撤销(&U)"), this, &FormWindow::undo);
  undo_action_->setShortcut(QKeySequence::Undo);
  undo_action_->setObjectName(QStringLiteral("undo"));
  redo_action_ = edit->addAction(QStringLiteral("重做(&R)"), this, &FormWindow::redo);
  redo_action_->setShortcut(QKeySequence::Redo);
  redo_action_->setObjectName(QStringLiteral("redo"));
  update_edit_actions();

  form_menu_ = menuBar()->addMenu(QStringLiteral("表单(&M)"));
  form_toolbar_ = addToolBar(QStringLiteral("表单"));
  form_toolbar_->setObjectName(QStringLiteral("form_toolbar"));
  form_toolbar_->setMovable(false);
  rebuild_form_actions();
}

void FormWindow::rebuild_form_actions() {
  form_menu_->clear();
  form_toolbar_->clear();
  const bool open = session_ && session_->document_is_open();
  save_action_->setEnabled(open);
  save_as_action_->setEnabled(open);
  print_action_->setEnabled(open);
  preview_action_->setEnabled(open);
  close_action_->setEnabled(open);
  if (!open) return;
  for (const bindings::Action& form_action : session_->actions()) {
    const text::Text id = form_action.id;
    QAction* action = form_menu_->addAction(q(form_action.caption), this, [this, id] {
      run_step([&] { throw_if_failed(session_->run_action(id)); });
    });
    action->setObjectName(QStringLiteral("action_") + q(id));
    form_toolbar_->addAction(action);
  }
  form_menu_->setEnabled(!form_menu_->isEmpty());
}

bool FormWindow::open_form(const QString& path) {
  const std::filesystem::path file = std::filesystem::absolute(path.toStdString()).lexically_normal();
  std::error_code ec;
  // Opening the form already shown would hand back that very document.
  if (session_ && session_->document_is_open() &&
      (session_->document()->full_name() == file ||
       std::filesystem::equivalent(session_->document()->full_name(), file, ec)))
    return true;
  if (!confirm_discard()) return false;
  std::unique_ptr<Session> opened;
  try {
    opened = Session::open(file, objects_);
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("打开"),
                         QStringLiteral("不能打开 %1：%2").arg(path, q(e.description())));
    return false;
  }
  show_session(std::move(opened));
  // A form without (valid) bindings is still shown; the user learns why its
  // areas do nothing.
  if (const auto& problem = session_->bindings_problem())
    statusBar()->showMessage(QStringLiteral("此表单的操作不可用：%1").arg(q(*problem)));
  else if (const auto& note = session_->bindings_note())
    statusBar()->showMessage(session_->repair_note() ? q(*note + u" " + *session_->repair_note()) : q(*note));
  else if (const auto& repaired = session_->repair_note())
    statusBar()->showMessage(q(*repaired));
  recent_.add(QString::fromStdString(session_->document()->full_name().string()));
  rebuild_recent_menu();
  offer_recovery();
  return true;
}

// The form shown from now on, from its top, in place of the one shown.
void FormWindow::show_session(std::unique_ptr<Session> session) {
  close_form();
  session_ = std::move(session);
  watch_document();
  rebuild_form_actions();
  refresh();
  view_->verticalScrollBar()->setValue(0);
}

// A session on this form ended without a save or a close (a crash, a
// kill): its recovery copy holds what was unsaved then. The form's own copy
// comes first; else the newest that a session beside the lock left.
void FormWindow::offer_recovery() {
  if (!recovery_) return;
  std::optional<RecoveryCopy> offered;
  if (recovery_->owner() == RecoveryCopy::Owner::editing && recovery_->exists())
    offered = *recovery_;
  else if (auto left = RecoveryCopy::left_beside_lock(session_->document()->full_name()); !left.empty())
    offered = left.front();
  if (!offered) return;
  const auto doc = session_->document();
  QString text = QStringLiteral("“%1”上次没有正常关闭，formdesk 保留了当时未保存的更改。是否恢复这些更改？")
                     .arg(q(doc->name()));
  if (offered->older_than_form())
    text += QStringLiteral("\n\n注意：文件在那之后又被修改过，恢复的更改会取代文件中的这些修改。");
  const auto answer = ask(this, QStringLiteral("恢复未保存的更改"), text, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::Yes);
  if (answer != QMessageBox::Yes) {
    offered->remove();
    return;
  }
  try {
    doc->restore(offered->read());
  } catch (const automation::AutomationError& e) {
    // The copy stays, so it can be offered again.
    show_warning(this, QStringLiteral("恢复未保存的更改"), QStringLiteral("不能恢复：%1").arg(q(e.description())));
    return;
  }
  // Taken in, the changes are this session's own now: once its own copy
  // holds them (or nothing is unsaved), the other copy goes.
  if (offered->file() != recovery_->file()) {
    update_recovery_copy();
    if (recovery_->exists() || doc->saved()) offered->remove();
  }
  history_.record(*doc);
  refresh();
  update_edit_actions();
}

void FormWindow::close_form() {
  recovery_timer_->stop();
  if (recovery_) recovery_->remove();
  recovery_.reset();
  history_.clear();
  notices_->clear();
  unwatch_document();
  session_.reset();
  view_->set_rendered(nullptr);
  view_->setDocument(nullptr);  // before the text document it shows goes away
  rendered_ = RenderedDocument{};
  rebuild_form_actions();
  update_title();
  update_edit_actions();
}

void FormWindow::watch_document() {
  unwatch_document();
  if (!session_ || !session_->document_is_open()) return;
  watched_ = session_->document();
  styles_ = StyleSheet::parse(watched_->custom_part("/word/styles.xml"));
  observer_ = watched_->add_observer([this](const document::DocumentEvent& e) { on_document_event(e); });
  history_.reset(*watched_);
  recovery_ = RecoveryCopy::for_session(*watched_);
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
  schedule_refresh();
  recovery_timer_->start();
  using Kind = document::DocumentEvent::Kind;
  if (event.kind == Kind::save_failed)
    notices_->show_notice(NoticeBar::Notice::save_failed,
                          QStringLiteral("保存失败：%1。表单中的更改还没有写入文件；可以再次保存，或用“另存为”保存到别处。")
                              .arg(q(event.value)));
  else if (event.kind == Kind::saved)
    notices_->take_back(NoticeBar::Notice::save_failed);
}

void FormWindow::update_recovery_copy() {
  recovery_timer_->stop();
  if (!recovery_ || !session_ || !session_->document_is_open()) return;
  const auto doc = session_->document();
  if (doc->saved()) {
    recovery_->remove();
    return;
  }
  try {
    recovery_->write(*doc);
  } catch (const automation::AutomationError& e) {
    statusBar()->showMessage(QStringLiteral("不能写入恢复副本：%1").arg(q(e.description())), 8000);
  }
}

void FormWindow::unwatch_document() {
  if (watched_) watched_->remove_observer(observer_);
  watched_.reset();
  observer_ = 0;
}

// Changes come in bursts (a dialog writes a dozen bookmarks, then saves):
// they are drawn once, when the event loop next runs. While a modal dialog
// is open its own loop runs, so the form behind it stays current.
void FormWindow::schedule_refresh() {
  if (refresh_pending_) return;
  refresh_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (refresh_pending_) refresh();
  });
}

void FormWindow::refresh() {
  refresh_pending_ = false;
  if (!session_ || !session_->document_is_open()) {
    update_title();
    return;
  }
  const int scroll = view_->verticalScrollBar()->value();
  const int focused = view_->focused_area();
  RenderOptions options;
  options.control_acts = [this](const QString& control) { return session_->has_binding(t(control)); };
  RenderedDocument next = render_document(session_->document()->main_xml(), styles_, options);
  view_->set_rendered(nullptr);
  view_->setDocument(next.text.get());
  rendered_ = std::move(next);  // the old text document goes only after the view let go of it
  view_->set_rendered(&rendered_);
  view_->verticalScrollBar()->setValue(scroll);
  if (focused >= 0 && view_->hasFocus()) view_->focus_area(focused);
  show_selection();
  update_title();
}

void FormWindow::show_selection() {
  QList<QTextEdit::ExtraSelection> marks;
  document::Selection& selection = document::Application::instance().selection();
  const auto at = rendered_.bookmarks.find(q(selection.bookmark()));
  if (selection.document() == session_->document() && at != rendered_.bookmarks.end()) {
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
  if (!session_ || !session_->document_is_open()) {
    setWindowTitle(QStringLiteral("formdesk"));
    setWindowModified(false);
    return;
  }
  setWindowTitle(QStringLiteral("%1[*] - formdesk").arg(q(session_->document()->name())));
  setWindowModified(!session_->document()->saved());
}

void FormWindow::activate(const QUrl& url) {
  const auto link = parse_link(url);
  if (!link || !session_ || !session_->document_is_open()) return;
  switch (link->kind) {
    case FormLink::Kind::control:
      if (!session_->has_binding(t(link->name))) {
        const ClickableArea* area = rendered_.find_area(link->kind, link->name);
        statusBar()->showMessage(
            QStringLiteral("“%1”没有可执行的操作").arg(area && !area->caption.isEmpty() ? area->caption : link->name),
            4000);
        return;
      }
      run_step([&] { throw_if_failed(session_->click(t(link->name))); });
      break;
    case FormLink::Kind::checkbox:
      run_step([&] { session_->toggle_checkbox(t(link->name)); }, false);
      break;
    case FormLink::Kind::free_text:
      edit_free_text(link->name);
      break;
  }
}

template <class Step>
void FormWindow::run_step(Step&& step, bool follow_selection) {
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
  if (!session_) return;
  if (finished_copy_) {
    const std::filesystem::path copy = *finished_copy_;
    finished_copy_.reset();
    if (show_finished_copy(copy)) return;
  }
  const auto before = session_->document();
  try {
    session_->follow_application();
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("formdesk"), q(e.description()));
  }
  if (session_->document() != before || !watched_) watch_document();
  if (session_->document_is_open()) history_.record(*session_->document());
  update_edit_actions();
  rebuild_form_actions();
  refresh();
  if (!follow_selection) return;
  const auto& selection = document::Application::instance().selection();
  const auto at = rendered_.bookmarks.find(q(selection.bookmark()));
  if (session_->document_is_open() && selection.document() == session_->document() &&
      at != rendered_.bookmarks.end()) {
    QTextCursor cursor(rendered_.text.get());
    cursor.setPosition(at->second.start);
    view_->setTextCursor(cursor);
    view_->ensureCursorVisible();
  }
}

// The form was saved and closed by the final copy; the copy it made is
// what the applicant wants to see now, and it is not to be changed.
bool FormWindow::show_finished_copy(const std::filesystem::path& copy) {
  std::unique_ptr<Session> viewing;
  try {
    viewing = Session::open_to_view(copy, objects_);
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("打开"),
                 QStringLiteral("不能打开打印稿 %1：%2").arg(QString::fromStdString(copy.string()), q(e.description())));
    return false;
  }
  show_session(std::move(viewing));
  notices_->show_notice(NoticeBar::Notice::final_copy,
                        QStringLiteral("这是生成的打印稿（%1），只供查看和打印。要修改申请书，请重新打开表单。")
                            .arg(QString::fromStdString(copy.string())));
  return true;
}

void FormWindow::edit_free_text(const QString& bookmark) {
  QString current;
  try {
    current = q(session_->free_text(t(bookmark)));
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
          session_->set_free_text(t(bookmark), t(typed));
        } catch (const automation::AutomationError& e) {
          return q(e.description());
        }
        return std::nullopt;
      },
      this);
  if (editor.exec() == QDialog::Accepted) after_user_step(false);
}

bool FormWindow::save() {
  if (!session_ || !session_->document_is_open()) return true;
  if (const auto& read_only = session_->document()->read_only()) {
    const auto answer = ask(this, QStringLiteral("保存"),
                            QStringLiteral("%1，不能保存到原处。是否另存为？").arg(q(read_only->message)),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes && save_as();
  }
  try {
    session_->document()->save();
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("保存"), QStringLiteral("保存失败：%1").arg(q(e.description())));
    return false;
  }
  after_save();
  return true;
}

bool FormWindow::save_as() {
  if (!session_ || !session_->document_is_open()) return true;
  QString path = file_chooser().name_to_save_as(this, QStringLiteral("另存为"),
                                                QString::fromStdString(session_->document()->full_name().string()));
  if (path.isEmpty()) return false;
  if (!path.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive)) path += QStringLiteral(".docx");
  return save_as(path);
}

bool FormWindow::save_as(const QString& path) {
  if (!session_ || !session_->document_is_open()) return true;
  try {
    session_->save_as(std::filesystem::absolute(path.toStdString()).lexically_normal());
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("另存为"), QStringLiteral("保存失败：%1").arg(q(e.description())));
    return false;
  }
  // The copy of the old name goes; the form now has its new name.
  if (recovery_) recovery_->remove();
  recovery_ = RecoveryCopy::for_session(*session_->document());
  show_read_only_notice();
  recent_.add(QString::fromStdString(session_->document()->full_name().string()));
  rebuild_recent_menu();
  after_save();
  return true;
}

void FormWindow::after_save() {
  update_recovery_copy();
  update_title();
}

void FormWindow::undo() { step_through_history(false); }
void FormWindow::redo() { step_through_history(true); }

void FormWindow::step_through_history(bool forward) {
  if (!session_ || !session_->document_is_open() || !(forward ? history_.can_redo() : history_.can_undo())) return;
  try {
    if (forward) history_.redo(*session_->document());
    else history_.undo(*session_->document());
  } catch (const automation::AutomationError& e) {
    show_warning(this, forward ? QStringLiteral("重做") : QStringLiteral("撤销"), q(e.description()));
  }
  refresh();
  update_edit_actions();
}

void FormWindow::update_edit_actions() {
  const bool open = session_ && session_->document_is_open();
  undo_action_->setEnabled(open && history_.can_undo());
  redo_action_->setEnabled(open && history_.can_redo());
}

void FormWindow::rebuild_recent_menu() {
  recent_menu_->clear();
  const QStringList files = recent_.files();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    QAction* action = recent_menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()),
                                              this, [this, path] {
                                                if (!open_form(path) && !QFileInfo::exists(path)) {
                                                  recent_.remove(path);
                                                  rebuild_recent_menu();
                                                }
                                              });
    action->setStatusTip(path);
    action->setToolTip(path);
    action->setData(path);
  }
  if (files.isEmpty()) recent_menu_->addAction(QStringLiteral("（无）"))->setEnabled(false);
}

bool FormWindow::confirm_discard() {
  if (!session_ || !session_->document_is_open() || session_->document()->saved()) return true;
  const auto answer = ask(
      this, QStringLiteral("formdesk"),
      QStringLiteral("%1 有未保存的更改。是否保存？").arg(q(session_->document()->name())),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Save) return save();
  return true;
}

void FormWindow::choose_and_open() {
  const QString start = session_ && session_->document_is_open() ? q(session_->document()->folder()) : QString();
  const QString path = file_chooser().form_to_open(this, QStringLiteral("打开表单"), start);
  if (!path.isEmpty()) open_form(path);
}

// Printing and its preview work on the saved file (LibreOffice lays it
// out), so the form must be saved first.
bool FormWindow::saved_for(const QString& what) {
  if (!session_ || !session_->document_is_open()) return false;
  if (session_->document()->saved()) return true;
  const auto answer = ask(this, what, QStringLiteral("%1前需要保存文档。是否保存？").arg(what),
                          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  return answer == QMessageBox::Yes && save();
}

void FormWindow::preview() {
  if (!saved_for(QStringLiteral("打印预览"))) return;
  show_page_preview(QString::fromStdString(session_->document()->full_name().string()), this);
}

// Printing runs in a process of its own (formdesk print FILE), which shows
// its progress while LibreOffice lays the pages out.
void FormWindow::print() {
  if (!saved_for(QStringLiteral("打印"))) return;
  try {
    printing_.print(session_->document()->full_name());
  } catch (const automation::AutomationError& e) {
    show_warning(this, QStringLiteral("打印"), QStringLiteral("无法启动打印程序：%1").arg(q(e.description())));
  }
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (!confirm_discard()) {
    event->ignore();
    return;
  }
  close_form();
  remember_window_place(*this);
  event->accept();
}

void FormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  fit_to_screen(*this);  // now with the frame the window manager gave it
}

}  // namespace host
