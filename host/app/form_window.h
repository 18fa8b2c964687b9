#pragma once
// The main window of formdesk: the form as a document, its clickable areas,
// the File menu (open, save, save as, recent files, print, close), undo and
// redo of the user's changes, the form's own actions, and a recovery copy
// of unsaved changes.

#include <memory>
#include <optional>

#include <QMainWindow>

#include "host/app/form_view.h"
#include "host/app/notice_bar.h"
#include "host/app/recent_files.h"
#include "host/app/recovery_copy.h"
#include "host/app/rendered_document.h"
#include "host/app/style_sheet.h"
#include "host/app/undo_history.h"
#include "host/script/session.h"
#include "platform/office/libreoffice_printing.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;

namespace host {

class FormWindow : public QMainWindow {
  Q_OBJECT
 public:
  // The bindings call objects from `objects` (the class registry unless a
  // test stands in for it); it must outlive the window.
  explicit FormWindow(bindings::ObjectSource& objects = bindings::registry_objects(), QWidget* parent = nullptr);
  ~FormWindow() override;

  // Opens a form in place of the one shown (asking first if that one has
  // unsaved changes), and offers its recovery copy if the last session on
  // it did not end normally. Errors are shown to the user; false when not
  // opened.
  bool open_form(const QString& path);
  Session* session() const { return session_.get(); }

  // Renders the document as it now is and shows the selection.
  void refresh();
  const RenderedDocument& rendered() const { return rendered_; }
  FormView* view() const { return view_; }

  // Reacts to a click on a link of the view, as the view does.
  void activate(const QUrl& link);

  // Edit menu: back to the form before the last change, and forward again.
  void undo();
  void redo();
  // File menu: saving under another name, asked for (false: not saved).
  bool save_as();
  bool save_as(const QString& path);
  // The recovery copy of the form shown, written now rather than a moment
  // after the last change (or removed when nothing is unsaved).
  void update_recovery_copy();
  const NoticeBar* notices() const { return notices_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build_menus();
  void rebuild_form_actions();
  void rebuild_recent_menu();
  void update_edit_actions();
  void step_through_history(bool forward);
  void on_document_event(const document::DocumentEvent& event);
  void offer_recovery();
  void show_read_only_notice();
  void watch_document();
  void unwatch_document();
  void schedule_refresh();
  void refresh_when_no_modal();
  void show_selection();
  void update_title();
  // `follow_selection`: the view moves to where the selection now stands
  // (after a dialog); a tick or typed text leaves the view where it is.
  void after_user_step(bool follow_selection = true);
  void show_session(std::unique_ptr<Session> session);
  // After the final copy: the finished copy, to read and print (false when
  // it cannot be opened).
  bool show_finished_copy(const std::filesystem::path& copy);
  // Runs one thing the user asked for; an error is shown, never thrown.
  template <class Step>
  void run_step(Step&& step, bool follow_selection = true);

  bool save();
  // What the user asked to save is on disk: the recovery copy goes.
  void after_save();
  bool confirm_discard();  // asks to save unsaved changes; false = cancelled
  void close_form();
  void choose_and_open();
  void print();
  void preview();
  bool saved_for(const QString& what);  // asks to save first; false: not saved

  void edit_free_text(const QString& bookmark);

  bindings::ObjectSource& objects_;
  FormView* view_;
  QMenu* form_menu_;
  QToolBar* form_toolbar_;
  QAction* save_action_;
  QAction* save_as_action_;
  QAction* undo_action_;
  QAction* redo_action_;
  QMenu* recent_menu_;
  NoticeBar* notices_;
  QTimer* recovery_timer_;
  QAction* print_action_;
  QAction* preview_action_;
  QAction* close_action_;
  std::unique_ptr<Session> session_;
  std::shared_ptr<document::Document> watched_;
  int observer_ = 0;
  bool refresh_pending_ = false;
  bool page_changed_ = false;  // something on the page changed since it was last drawn
  StyleSheet styles_;  // read once per document: styles do not change while it is open
  RenderedDocument rendered_;
  UndoHistory history_;
  std::optional<RecoveryCopy> recovery_;
  RecentFiles recent_;
  // How the edition libraries print while this window is up: formdesk
  // print in a process of its own, LibreOffice for PDFs. A finished final
  // copy is shown once the step that made it is over.
  office::LibreOfficePrinting printing_;
  std::optional<std::filesystem::path> finished_copy_;
};

}  // namespace host
