// The window's menus and tool bars: File, Edit and the form's own actions,
// each enabled while it can act on the form shown.
#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "host/app/form_window.h"

namespace host {

namespace {

QString q(const text::Text& t) { return QString::fromStdU16String(t); }

constexpr int recent_name_chars = 40;

// A menu action's keys: its own, which every desktop gets, then what the
// platform's theme calls the standard key for it (if that is another one).
// The standard key alone is missing on some desktops (Save As on a plain
// X11 desktop, Quit under some themes).
void set_keys(QAction* action, const char* own, QKeySequence::StandardKey standard = QKeySequence::UnknownKey) {
  QList<QKeySequence> keys{QKeySequence(QString::fromLatin1(own))};
  for (const QKeySequence& k : QKeySequence::keyBindings(standard))
    if (!keys.contains(k)) keys << k;
  action->setShortcuts(keys);
}

// The button Qt adds to a toolbar for what does not fit is a check box to
// a screen reader, and has no name of its own (the toolbar goes by its title).
void name_overflow_button(QToolBar* bar) {
  for (QToolButton* more : bar->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
    more->setAccessibleName(QStringLiteral("更多工具"));
}

}  // namespace

void FormWindow::build_menus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  QToolBar* bar = addToolBar(QStringLiteral("文件"));
  bar->setObjectName(QStringLiteral("file_toolbar"));
  bar->setMovable(false);
  name_overflow_button(bar);

  QAction* create = file->addAction(QStringLiteral("新建申请书(&N)…"), this, &FormWindow::new_form);
  set_keys(create, "Ctrl+N", QKeySequence::New);
  create->setObjectName(QStringLiteral("new_form"));
  QAction* open = file->addAction(QStringLiteral("打开(&O)…"), this, &FormWindow::choose_and_open);
  set_keys(open, "Ctrl+O", QKeySequence::Open);
  open->setObjectName(QStringLiteral("open"));
  recent_menu_ = file->addMenu(QStringLiteral("最近打开的文件(&R)"));
  recent_menu_->setObjectName(QStringLiteral("recent_menu"));
  rebuild_recent_menu();
  save_action_ = file->addAction(QStringLiteral("保存(&S)"), this, [this] { file_.save(); });
  set_keys(save_action_, "Ctrl+S", QKeySequence::Save);
  save_action_->setObjectName(QStringLiteral("save"));
  save_as_action_ = file->addAction(QStringLiteral("另存为(&A)…"), this, [this] { save_as(); });
  set_keys(save_as_action_, "Ctrl+Shift+S", QKeySequence::SaveAs);
  save_as_action_->setObjectName(QStringLiteral("save_as"));
  preview_action_ = file->addAction(QStringLiteral("打印预览(&V)…"), this, &FormWindow::preview);
  preview_action_->setObjectName(QStringLiteral("action_preview"));
  set_keys(preview_action_, "Ctrl+F2");
  print_action_ = file->addAction(QStringLiteral("打印(&P)…"), this, &FormWindow::print);
  set_keys(print_action_, "Ctrl+P", QKeySequence::Print);
  print_action_->setObjectName(QStringLiteral("print"));
  close_action_ = file->addAction(QStringLiteral("关闭(&C)"), this, [this] {
    if (!file_.confirm_discard()) return;
    file_.close();
    statusBar()->clearMessage();  // what was said of the form closed is no longer true
  });
  set_keys(close_action_, "Ctrl+W", QKeySequence::Close);
  close_action_->setObjectName(QStringLiteral("close"));
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("退出(&X)"), this, &QWidget::close);
  set_keys(quit, "Ctrl+Q", QKeySequence::Quit);
  quit->setObjectName(QStringLiteral("quit"));
  bar->addAction(create);
  bar->addAction(open);
  bar->addAction(save_action_);
  bar->addAction(preview_action_);
  bar->addAction(print_action_);
  bar->addAction(close_action_);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑(&E)"));
  undo_action_ = edit->addAction(QStringLiteral("撤销(&U)"), this, &FormWindow::undo);
  set_keys(undo_action_, "Ctrl+Z", QKeySequence::Undo);
  undo_action_->setObjectName(QStringLiteral("undo"));
  redo_action_ = edit->addAction(QStringLiteral("重做(&R)"), this, &FormWindow::redo);
  set_keys(redo_action_, "Ctrl+Y", QKeySequence::Redo);
  redo_action_->setObjectName(QStringLiteral("redo"));
  update_edit_actions();

  QMenu* view = menuBar()->addMenu(QStringLiteral("视图(&V)"));
  QAction* overview = overview_->toggleViewAction();
  overview->setText(QStringLiteral("完成情况(&O)"));
  overview->setObjectName(QStringLiteral("show_overview"));
  connect(overview, &QAction::triggered, this, [this] { overview_chosen_ = true; });
  view->addAction(overview);

  form_menu_ = menuBar()->addMenu(QStringLiteral("表单(&M)"));
  form_toolbar_ = addToolBar(QStringLiteral("表单"));
  form_toolbar_->setObjectName(QStringLiteral("form_toolbar"));
  form_toolbar_->setMovable(false);
  name_overflow_button(form_toolbar_);
  rebuild_form_actions();
}

void FormWindow::rebuild_form_actions() {
  form_menu_->clear();
  form_toolbar_->clear();
  const bool open = file_.is_open();
  save_action_->setEnabled(open);
  save_as_action_->setEnabled(open);
  print_action_->setEnabled(open);
  preview_action_->setEnabled(open);
  close_action_->setEnabled(open);
  if (!open) return;
  for (const bindings::Action& form_action : session()->actions()) {
    const text::Text id = form_action.id;
    QAction* action = form_menu_->addAction(q(form_action.caption), this, [this, id] {
      bool passed = false;
      run_step([&] {
        const bindings::RunLog log = session()->run_action(id);
        throw_if_failed(log);
        // The form's check said True: nothing else tells the applicant.
        passed = id == u"check" && !log.calls.empty() && log.calls.back().result == automation::Variant(true);
      });
      if (passed) statusBar()->showMessage(QStringLiteral("检查通过，可以生成打印稿。"));
    });
    action->setObjectName(QStringLiteral("action_") + q(id));
    form_toolbar_->addAction(action);
  }
  form_menu_->setEnabled(!form_menu_->isEmpty());
}

void FormWindow::update_edit_actions() {
  const bool open = file_.is_open();
  undo_action_->setEnabled(open && history_.can_undo());
  redo_action_->setEnabled(open && history_.can_redo());
}

void FormWindow::rebuild_recent_menu() {
  recent_menu_->clear();
  const QStringList files = file_.recent_files();
  // A long name is cut in its middle (its start and its end tell forms
  // apart): the menu stays about as wide as forty characters.
  const QFontMetrics metrics = recent_menu_->fontMetrics();
  const int widest = metrics.averageCharWidth() * recent_name_chars;
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    const QString name = metrics.elidedText(QFileInfo(path).fileName(), Qt::ElideMiddle, widest);
    QAction* action = recent_menu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), this,
                                              [this, path] { file_.open_recent(path); });
    action->setStatusTip(path);
    action->setToolTip(path);
    action->setData(path);
  }
  if (files.isEmpty()) recent_menu_->addAction(QStringLiteral("（无）"))->setEnabled(false);
}

}  // namespace host
