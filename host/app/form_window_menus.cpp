// The window's menus and tool bars: File, Edit and the form's own actions,
// each enabled while it can act on the form shown.
#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QToolBar>

#include "host/app/form_window.h"

namespace host {

namespace {

QString q(const text::Text& t) { return QString::fromStdU16String(t); }

constexpr int recent_name_chars = 40;

}  // namespace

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
  save_action_ = file->addAction(QStringLiteral("保存(&S)"), this, [this] { file_.save(); });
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
    if (file_.confirm_discard()) file_.close();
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
      run_step([&] { throw_if_failed(session()->run_action(id)); });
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
