#pragma once
// The main window of formdesk: the form as a document, its clickable areas,
// the File menu (open, save, save as, recent files, print, close), undo and
// redo of the user's changes and the form's own actions. The form's file
// life (opening, saving, the recent files, the recovery copy) is its
// FormFile's; the window asks it and shows what it says.

#include <functional>
#include <memory>
#include <optional>

#include <QMainWindow>

#include "host/app/form_file.h"
#include "host/app/form_view.h"
#include "host/app/notice_bar.h"
#include "host/app/overview_panel.h"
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

class FormWindow : public QMainWindow, private FormFile::Window {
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
  bool open_form(const QString& path) { return file_.open(path); }
  Session* session() const { return file_.session(); }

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
  bool save_as() { return file_.save_as(); }
  bool save_as(const QString& path) { return file_.save_as(path); }
  // The recovery copy of the form shown, written now rather than a moment
  // after the last change (or removed when nothing is unsaved).
  void update_recovery_copy();
  const NoticeBar* notices() const { return notices_; }
  OverviewPanel* overview() const { return overview_; }
  // Goes to a bookmark of the form, as a failed check does: the selection
  // moves there and the view shows it.
  void go_to(const QString& bookmark);
  // Errors go to `sink` in place of a message box (a picture taken without
  // anyone to press OK); nullptr: boxes again.
  void report_errors_to(std::function<void(const QString&)> sink) { error_sink_ = std::move(sink); }
  // Ends as closing does, without asking (a signal to end the program):
  // unsaved changes stay in the recovery copy, the form's lock goes.
  void close_keeping_changes();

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
  void show_read_only_notice();
  void watch_document();
  void unwatch_document();
  void schedule_refresh();
  void refresh_when_no_modal();
  void show_selection();
  void scroll_to_selection();
  void show_overview_if_it_fits();
  void update_title();
  // `follow_selection`: the view moves to where the selection now stands
  // (after a dialog); a tick or typed text leaves the view where it is.
  void after_user_step(bool follow_selection = true);
  // After the final copy: the finished copy, to read and print (false when
  // it cannot be opened).
  bool show_finished_copy(const std::filesystem::path& copy);
  // Runs one thing the user asked for; an error is shown, never thrown.
  void run_step(const std::function<void()>& step, bool follow_selection = true);

  void choose_and_open();
  // 新建申请书: a new form of the kind the user picks, in the folder chosen
  // (the documents folder unless another), then open.
  void new_form();
  void print();
  void preview();

  // FormFile::Window
  void warn(const QString& title, const QString& text) override;
  bool ask_yes(const QString& title, const QString& text) override;
  Unsaved ask_unsaved(const QString& text) override;
  QString name_to_save_as(const QString& proposed) override;
  void tell(const QString& text, int timeout_ms) override;
  void form_shown() override;
  void form_closing() override;
  void form_closed() override;
  void file_named() override;
  void changes_restored() override;
  void saved() override;

  void edit_free_text(const QString& bookmark);

  FormView* view_;
  QMenu* form_menu_;
  QToolBar* form_toolbar_;
  QAction* save_action_;
  QAction* save_as_action_;
  QAction* undo_action_;
  QAction* redo_action_;
  QMenu* recent_menu_;
  NoticeBar* notices_;
  OverviewPanel* overview_;
  bool overview_chosen_ = false;  // the user showed or hid it: left so
  QTimer* recovery_timer_;
  QAction* print_action_;
  QAction* preview_action_;
  QAction* close_action_;
  FormFile file_;
  std::shared_ptr<document::Document> watched_;
  int observer_ = 0;
  bool refresh_pending_ = false;
  bool page_changed_ = false;  // something on the page changed since it was last drawn
  StyleSheet styles_;  // read once per document: styles do not change while it is open
  RenderedDocument rendered_;
  bool page_is_of_form_ = false;  // rendered_ shows the watched form: it can be patched
  UndoHistory history_;
  // How the edition libraries print while this window is up: formdesk
  // print in a process of its own, LibreOffice for PDFs. A finished final
  // copy is shown once the step that made it is over.
  office::LibreOfficePrinting printing_;
  std::optional<std::filesystem::path> finished_copy_;
  std::function<void(const QString&)> error_sink_;
};

}  // namespace host
