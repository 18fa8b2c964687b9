#pragma once
// One form open in formdesk, and what a user can do to it: click a control
// (runs its binding), run one of the form's actions, tick a check box, type
// into a free-text area. The desktop window and the scripted session both
// act through this, so a click means the same thing in either.
//
// The document is THE active document of document::Application, so the
// edition libraries called by the bindings act on what the user sees.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "host/bindings/bindings.h"
#include "host/bindings/runner.h"
#include "host/script/installation.h"
#include "platform/document/document.h"
#include "platform/text/text.h"

namespace host {

using text::Text;
using text::TextView;

class Session {
 public:
  // Opens `file` as the active document (a read-only file too: the user
  // fills it in, and saves it under another name). Errors are
  // AutomationErrors. The
  // objects the bindings call come from `objects` (the class registry unless
  // a test stands in for it); it must outlive the session.
  // A form without a bindings part that carries its template's mark takes
  // the bindings of that template in `installation` (template_bindings.h).
  static std::unique_ptr<Session> open(const std::filesystem::path& file,
                                       bindings::ObjectSource& objects = bindings::registry_objects(),
                                       const Installation& installation = Installation::of_this_program());
  // A finished final copy, shown to be read and printed: its bindings do
  // not run and nothing in it can be changed by hand.
  static std::unique_ptr<Session> open_to_view(const std::filesystem::path& file,
                                               bindings::ObjectSource& objects = bindings::registry_objects());
  bool viewing_only() const { return viewing_only_; }
  // A form another host already holds (Writer's document, adopted): it
  // becomes the active document and is taken as open() takes a file.
  static std::unique_ptr<Session> adopt(std::shared_ptr<document::Document> doc,
                                        bindings::ObjectSource& objects = bindings::registry_objects(),
                                        const Installation& installation = Installation::of_this_program());
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The document shown. A binding may close it (the final copy saves and
  // closes the form); follow_application() then picks what to show next.
  const std::shared_ptr<document::Document>& document() const { return document_; }
  bool document_is_open() const;
  // After a binding: if the form was closed, show the active document, or
  // open the form's file again (it was saved before it was closed).
  void follow_application();

  // Why the form offers no bindings (no bindings part, or a malformed one),
  // or nothing when it has them.
  const std::optional<Text>& bindings_problem() const { return bindings_problem_; }
  // Said when the bindings came from the installed template (they are
  // written back into the form with its next save).
  const std::optional<Text>& bindings_note() const { return bindings_note_; }
  // Said when the form was found unprotected on opening and protected again
  // (protect_on_open.h), or why that failed.
  const std::optional<Text>& protection_note() const { return protection_note_; }
  // What was put right in a form another program saved, measured by its
  // installed template (template_repairs.h), or nothing.
  const std::optional<Text>& repair_note() const { return repair_note_; }

  // --- what a user does ---
  bool has_binding(TextView control) const;
  // Runs the control's binding. The log says which calls ran; an error that
  // ended the run is in the log, never thrown. A dialog saves the form while
  // it is unprotected and protects it after its save; when that protection
  // is then all the file lacks, it is written once the call has returned.
  bindings::RunLog click(TextView control);
  // The form's actions in order: id and caption.
  const std::vector<bindings::Action>& actions() const { return bindings_.actions; }
  // By id or by caption; as click() after the run.
  bindings::RunLog run_action(TextView id_or_caption);
  // True while the protection a dialog restored is being written: the
  // `saved` event then heard is the host's own write, not the dialog's.
  bool writing_restored_protection() const { return writing_restored_protection_; }
  // Refused (protected_document) when the form is protected for comments
  // only or read only; allowed while it is protected for filling in.
  void toggle_checkbox(TextView name);
  Text free_text(TextView bookmark) const;
  // Saves the form under another name, which it keeps from then on (also
  // when a binding closes it and it is opened again).
  void save_as(const std::filesystem::path& file);
  // What the user typed; each line (LF or CR LF) becomes a paragraph.
  void set_free_text(TextView bookmark, TextView typed);

 private:
  Session(std::shared_ptr<document::Document> doc, bindings::ObjectSource& objects, Installation installation,
          bool viewing_only = false);
  void adopt_document();
  void load_bindings();
  void check_user_may_edit() const;
  template <class Run>
  bindings::RunLog run_binding_call(Run&& run);

  std::shared_ptr<document::Document> document_;
  std::filesystem::path file_;
  bindings::ObjectSource& objects_;
  Installation installation_;
  bindings::Bindings bindings_;
  std::optional<Text> bindings_problem_;
  std::optional<Text> bindings_note_;
  std::optional<Text> protection_note_;
  std::optional<Text> repair_note_;
  bool writing_restored_protection_ = false;
  bool viewing_only_ = false;
};

// Throws the error that ended a run, if one did.
void throw_if_failed(const bindings::RunLog& log);

}  // namespace host
