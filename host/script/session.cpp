#include "host/script/session.h"

#include <algorithm>

#include "host/script/protect_on_open.h"
#include "host/script/template_bindings.h"
#include "host/script/template_repairs.h"
#include "platform/automation/error.h"
#include "platform/document/application.h"

namespace host {

std::unique_ptr<Session> Session::open(const std::filesystem::path& file, bindings::ObjectSource& objects,
                                       const Installation& installation) {
  auto doc = document::Application::instance().open(file);
  return std::unique_ptr<Session>(new Session(std::move(doc), objects, installation));
}

std::unique_ptr<Session> Session::adopt(std::shared_ptr<document::Document> doc, bindings::ObjectSource& objects,
                                        const Installation& installation) {
  document::Application::instance().add(doc);
  return std::unique_ptr<Session>(new Session(std::move(doc), objects, installation));
}

std::unique_ptr<Session> Session::open_to_view(const std::filesystem::path& file, bindings::ObjectSource& objects) {
  auto doc = document::Application::instance().open(file);
  return std::unique_ptr<Session>(new Session(std::move(doc), objects, Installation::of_this_program(), true));
}

Session::Session(std::shared_ptr<document::Document> doc, bindings::ObjectSource& objects, Installation installation,
                 bool viewing_only)
    : document_(std::move(doc)), file_(document_->full_name()), objects_(objects),
      installation_(std::move(installation)), viewing_only_(viewing_only) {
  adopt_document();
  if (!viewing_only_) protection_note_ = protect_left_unprotected(*document_, objects_);
}

// The form is read for its bindings; a read-only form can still be filled
// in, and a dialog's save then keeps the changes in memory (marked unsaved)
// rather than failing halfway through the dialog's sequence.
void Session::adopt_document() {
  document_->keep_saves_in_memory_when_read_only(true);
  repair_note_ = viewing_only_ ? std::nullopt : repair_as_installed_template(*document_, installation_);
  load_bindings();
}

Session::~Session() {
  if (document_is_open()) document::Application::instance().close(document_);
}

bool Session::document_is_open() const {
  if (!document_) return false;
  const auto& open = document::Application::instance().documents();
  return std::find(open.begin(), open.end(), document_) != open.end();
}

void Session::follow_application() {
  if (document_is_open()) return;
  auto& app = document::Application::instance();
  document_ = app.has_active_document() ? app.active_document() : app.open(file_);
  file_ = document_->full_name();
  adopt_document();
}

void Session::load_bindings() {
  bindings_ = {};
  if (viewing_only_) return;
  bindings_problem_.reset();
  bindings_note_.reset();
  try {
    if (auto from_template = bindings_of_installed_template(*document_, installation_)) {
      bindings_ = std::move(from_template->bindings);
      document_->restore_custom_part(std::string(bindings::part_name), std::string(bindings::content_type),
                                     std::string(bindings::relationship_type), from_template->part);
      bindings_note_ = std::move(from_template->note);
    } else {
      bindings_ = bindings::read_document_bindings(*document_);
    }
  } catch (const automation::AutomationError& e) {
    // A document without bindings is still shown; it just does nothing on a click.
    bindings_problem_ = e.description();
  }
}

bool Session::has_binding(TextView control) const { return bindings_.find_binding(control) != nullptr; }

bindings::RunLog Session::click(TextView control) {
  return run_binding_call([&] { return bindings::run_binding(bindings_, control, document_, objects_); });
}

bindings::RunLog Session::run_action(TextView id_or_caption) {
  for (const bindings::Action& action : bindings_.actions)
    if (action.id == id_or_caption || action.caption == id_or_caption)
      return run_binding_call([&] { return bindings::run_action(bindings_, action.id, document_, objects_); });
  bindings::RunLog log;
  log.what = Text(id_or_caption);
  log.refused = true;
  log.error = automation::AutomationError(bindings::invalid_bindings, u"表单没有操作“" + Text(id_or_caption) + u"”");
  return log;
}

// The libraries keep the dialogs' own order: save while unprotected, then
// protect. If a run saved the form and the protection it put back is all
// the file now lacks, the host writes it, so the file on disk is protected
// again and nothing shows as unsaved. A failing write leaves it unsaved (the
// document says why to whoever listens).
template <class Run>
bindings::RunLog Session::run_binding_call(Run&& run) {
  const std::shared_ptr<document::Document> doc = document_;
  bool saved_during_run = false;
  struct Listening {
    document::Document& doc;
    int id;
    ~Listening() { doc.remove_observer(id); }
  } listening{*doc, doc->add_observer([&](const document::DocumentEvent& e) {
                if (e.kind == document::DocumentEvent::Kind::saved) saved_during_run = true;
              })};
  bindings::RunLog log = run();
  if (!saved_during_run || !document_is_open() || doc != document_ || doc->read_only()) return log;
  const document::UnsavedChanges unsaved = doc->unsaved();
  if (unsaved.content || !unsaved.protection) return log;
  writing_restored_protection_ = true;
  try {
    doc->save();
  } catch (const automation::AutomationError&) {
    // The document has told its observers (save_failed) and stays unsaved.
  }
  writing_restored_protection_ = false;
  return log;
}

// What the user changes by hand: allowed while the form is open or
// protected for filling in (its controls stay editable), not when it is
// protected for comments only or read only, as in the word processor.
void Session::check_user_may_edit() const {
  if (viewing_only_) automation::raise(automation::error::protected_document, "打印稿只供查看和打印，不能修改。");
  const int protection = document_->protection_type();
  if (protection != document::no_protection && protection != document::allow_only_form_fields)
    automation::raise(automation::error::protected_document, "由于文档受保护，不允许进行此修改。");
}

void Session::toggle_checkbox(TextView name) {
  check_user_may_edit();
  document_->set_checkbox_value(name, !document_->checkbox_value(name));
}

Text Session::free_text(TextView bookmark) const { return document_->bookmark_text(bookmark); }

void Session::set_free_text(TextView bookmark, TextView typed) {
  check_user_may_edit();
  // Each typed line is a paragraph of the form.
  const Text lines = text::replace_all(typed, u"\r\n", u"\n");
  document_->set_bookmark_text(bookmark, text::replace_all(lines, u"\n", u"\r"));
}

void Session::save_as(const std::filesystem::path& file) {
  document_->save_as(file);
  file_ = document_->full_name();
}

void throw_if_failed(const bindings::RunLog& log) {
  if (log.error) throw *log.error;
}

}  // namespace host
