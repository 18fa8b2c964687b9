#pragma once
// The file life of the form a window shows, without a widget of its own:
// opening (and the recovery offer after a session that did not end
// normally), saving, saving under another name, the recent files, closing,
// and the recovery copy of unsaved changes. The window keeps the menus and
// the views; it answers the questions asked here and hears what changed
// through FormFile::Window, as a test can without a window.

#include <filesystem>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "host/app/recent_files.h"
#include "host/app/recovery_copy.h"
#include "host/script/session.h"

namespace host {

class FormFile {
 public:
  // What the file life needs of whoever shows the form.
  class Window {
   public:
    enum class Unsaved { save, discard, cancel };

    virtual ~Window() = default;
    virtual void warn(const QString& title, const QString& text) = 0;
    // Yes or No, Yes first; true for Yes.
    virtual bool ask_yes(const QString& title, const QString& text) = 0;
    // Save, Discard or Cancel for the unsaved changes `text` names.
    virtual Unsaved ask_unsaved(const QString& text) = 0;
    // The name to save the form under, from `proposed`; empty: cancelled.
    virtual QString name_to_save_as(const QString& proposed) = 0;
    // A line in the status bar, for `timeout_ms` (0: until the next).
    virtual void tell(const QString& text, int timeout_ms) = 0;

    // A session is shown from now on, from its top.
    virtual void form_shown() = 0;
    // The form shown is about to close; then no form is shown.
    virtual void form_closing() = 0;
    virtual void form_closed() = 0;
    // The form's name, its read-only state or the recent files changed
    // (a save under another name, a new form opened).
    virtual void file_named() = 0;
    // The recovered changes are in the form now.
    virtual void changes_restored() = 0;
    // The form was saved.
    virtual void saved() = 0;
  };

  // The bindings call objects from `objects`; both must outlive this.
  FormFile(bindings::ObjectSource& objects, Window& window);
  ~FormFile();

  Session* session() const { return session_.get(); }
  // A session is shown and its document is open.
  bool is_open() const;

  // Opens the form at `path` in place of the one shown (asking first if
  // that one has unsaved changes), then offers its recovery copy. Errors
  // are shown; false when not opened.
  bool open(const QString& path);
  // The finished final copy, shown to read and print only (false when it
  // cannot be opened; the error is shown).
  bool open_to_view(const std::filesystem::path& copy);
  // The session now shows another document (a binding closed the form and
  // opened another): its recovery copy is that document's.
  void document_changed();

  bool save();  // a read-only form asks to save under another name
  bool save_as();
  bool save_as(const QString& path);
  // Asks to save unsaved changes; false: cancelled (or the save failed).
  bool confirm_discard();
  // Saved before `what` (print, preview), asking first; false: not saved.
  bool saved_for(const QString& what);
  // Closes the form shown: its recovery copy goes, its lock too.
  void close();
  // Ends as a normal close does, but without asking: what is unsaved stays
  // in the recovery copy, offered on the next open; the lock goes.
  void close_keeping_changes();

  // The recovery copy written now with what is unsaved (removed when
  // nothing is).
  void update_recovery_copy();

  QStringList recent_files() const { return recent_.files(); }
  // Opens a recent file; one that is gone leaves the list.
  void open_recent(const QString& path);

 private:
  void show(std::unique_ptr<Session> session);
  void offer_recovery();
  void after_save();

  bindings::ObjectSource& objects_;
  Window& window_;
  std::unique_ptr<Session> session_;
  std::optional<RecoveryCopy> recovery_;
  RecentFiles recent_;
};

}  // namespace host
