#pragma once
// The main window of formdesk: the form as a document, its clickable areas,
// the File menu (open, save, print, close) and the form's own actions.

#include <memory>

#include <QMainWindow>

#include "host/app/form_view.h"
#include "host/app/rendered_document.h"
#include "host/app/style_sheet.h"
#include "host/script/session.h"

class QAction;
class QMenu;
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
  // unsaved changes). Errors are shown to the user; false when not opened.
  bool open_form(const QString& path);
  Session* session() const { return session_.get(); }

  // Renders the document as it now is and shows the selection.
  void refresh();
  const RenderedDocument& rendered() const { return rendered_; }
  FormView* view() const { return view_; }

  // Reacts to a click on a link of the view, as the view does.
  void activate(const QUrl& link);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build_menus();
  void rebuild_form_actions();
  void watch_document();
  void unwatch_document();
  void schedule_refresh();
  void show_selection();
  void update_title();
  // `follow_selection`: the view moves to where the selection now stands
  // (after a dialog); a tick or typed text leaves the view where it is.
  void after_user_step(bool follow_selection = true);
  // Runs one thing the user asked for; an error is shown, never thrown.
  template <class Step>
  void run_step(Step&& step, bool follow_selection = true);

  bool save();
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
  QAction* print_action_;
  QAction* preview_action_;
  QAction* close_action_;
  std::unique_ptr<Session> session_;
  std::shared_ptr<document::Document> watched_;
  int observer_ = 0;
  bool refresh_pending_ = false;
  StyleSheet styles_;  // read once per document: styles do not change while it is open
  RenderedDocument rendered_;
};

}  // namespace host
