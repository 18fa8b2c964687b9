#include "host/app/form_file.h"

#include <cstdio>

#include <QFileInfo>

#include "platform/automation/error.h"

namespace host {

namespace fs = std::filesystem;

namespace {

QString q(const text::Text& t) { return QString::fromStdU16String(t); }
QString q(const fs::path& p) { return QString::fromStdString(p.string()); }

fs::path absolute_path(const QString& path) { return fs::absolute(path.toStdString()).lexically_normal(); }

}  // namespace

FormFile::FormFile(bindings::ObjectSource& objects, Window& window) : objects_(objects), window_(window) {}

FormFile::~FormFile() = default;

bool FormFile::is_open() const { return session_ && session_->document_is_open(); }

bool FormFile::open(const QString& path) {
  const fs::path file = absolute_path(path);
  std::error_code ec;
  // Opening the form already shown would hand back that very document.
  if (is_open() && (session_->document()->full_name() == file ||
                    fs::equivalent(session_->document()->full_name(), file, ec)))
    return true;
  if (!confirm_discard()) return false;
  std::unique_ptr<Session> opened;
  try {
    opened = Session::open(file, objects_);
  } catch (const automation::AutomationError& e) {
    window_.warn(QStringLiteral("打开"), QStringLiteral("不能打开 %1：%2").arg(path, q(e.description())));
    return false;
  }
  window_.tell(QString(), 0);  // what was said of the form shown before is no longer true
  show(std::move(opened));
  // Said quietly: the user has nothing to do about it.
  if (const auto& note = session_->protection_note())
    std::fprintf(stderr, "formdesk: %s\n", text::to_utf8(*note).c_str());
  // A form without (valid) bindings is still shown; the user learns why its
  // areas do nothing.
  if (const auto& problem = session_->bindings_problem())
    window_.tell(QStringLiteral("此表单的操作不可用：%1").arg(q(*problem)), 0);
  else if (const auto& note = session_->bindings_note())
    window_.tell(session_->repair_note() ? q(*note + u" " + *session_->repair_note()) : q(*note), 0);
  else if (const auto& repaired = session_->repair_note())
    window_.tell(q(*repaired), 0);
  recent_.add(q(session_->document()->full_name()));
  window_.file_named();
  offer_recovery();
  return true;
}

bool FormFile::open_to_view(const fs::path& copy) {
  std::unique_ptr<Session> viewing;
  try {
    viewing = Session::open_to_view(copy, objects_);
  } catch (const automation::AutomationError& e) {
    window_.warn(QStringLiteral("打开"), QStringLiteral("不能打开打印稿 %1：%2").arg(q(copy), q(e.description())));
    return false;
  }
  show(std::move(viewing));
  return true;
}

void FormFile::open_recent(const QString& path) {
  if (!open(path) && !QFileInfo::exists(path)) {
    recent_.remove(path);
    window_.file_named();
  }
}

// The form shown from now on, in place of the one shown.
void FormFile::show(std::unique_ptr<Session> session) {
  close();
  session_ = std::move(session);
  document_changed();
  window_.form_shown();
}

void FormFile::document_changed() {
  if (is_open()) recovery_ = RecoveryCopy::for_session(*session_->document());
}

// A session on this form ended without a save or a close (a crash, a
// kill): its recovery copy holds what was unsaved then. The form's own copy
// comes first; else the newest that a session beside the lock left.
void FormFile::offer_recovery() {
  if (!recovery_) return;
  const auto doc = session_->document();
  std::optional<RecoveryCopy> offered;
  if (recovery_->owner() == RecoveryCopy::Owner::editing && recovery_->belongs_to(*doc))
    offered = *recovery_;
  else
    for (const RecoveryCopy& left : RecoveryCopy::left_beside_lock(doc->full_name()))
      if (left.belongs_to(*doc)) {
        offered = left;  // the newest
        break;
      }
  if (!offered) return;
  QString text = QStringLiteral("“%1”上次没有正常关闭，formdesk 保留了当时未保存的更改。是否恢复这些更改？")
                     .arg(q(doc->name()));
  if (offered->older_than_form())
    text += QStringLiteral("\n\n注意：文件在那之后又被修改过，恢复的更改会取代文件中的这些修改。");
  if (!window_.ask_yes(QStringLiteral("恢复未保存的更改"), text)) {
    offered->remove();
    return;
  }
  try {
    doc->restore(offered->read());
  } catch (const automation::AutomationError& e) {
    // The copy stays, so it can be offered again.
    window_.warn(QStringLiteral("恢复未保存的更改"), QStringLiteral("不能恢复：%1").arg(q(e.description())));
    return;
  }
  // Taken in, the changes are this session's own now: once its own copy
  // holds them (or nothing is unsaved), the other copy goes.
  if (offered->file() != recovery_->file()) {
    update_recovery_copy();
    if (recovery_->exists() || doc->saved()) offered->remove();
  }
  window_.changes_restored();
}

void FormFile::close() {
  window_.form_closing();
  if (recovery_) recovery_->remove();
  recovery_.reset();
  session_.reset();
  window_.form_closed();
}

void FormFile::close_keeping_changes() {
  update_recovery_copy();
  recovery_.reset();  // what it holds is offered on the next open
  close();
}

void FormFile::update_recovery_copy() {
  if (!recovery_ || !is_open()) return;
  const auto doc = session_->document();
  if (doc->saved()) {
    recovery_->remove();
    return;
  }
  try {
    recovery_->write(*doc);
  } catch (const automation::AutomationError& e) {
    window_.tell(QStringLiteral("不能写入恢复副本：%1").arg(q(e.description())), 8000);
  }
}

bool FormFile::save() {
  if (!is_open()) return true;
  if (const auto& read_only = session_->document()->read_only())
    return window_.ask_yes(QStringLiteral("保存"),
                           QStringLiteral("%1，不能保存到原处。是否另存为？").arg(q(read_only->message))) &&
           save_as();
  try {
    session_->document()->save();
  } catch (const automation::AutomationError& e) {
    window_.warn(QStringLiteral("保存"), QStringLiteral("保存失败：%1").arg(q(e.description())));
    return false;
  }
  after_save();
  return true;
}

bool FormFile::save_as() {
  if (!is_open()) return true;
  QString path = window_.name_to_save_as(q(session_->document()->full_name()));
  if (path.isEmpty()) return false;
  if (!path.endsWith(QStringLiteral(".docx"), Qt::CaseInsensitive)) path += QStringLiteral(".docx");
  return save_as(path);
}

bool FormFile::save_as(const QString& path) {
  if (!is_open()) return true;
  try {
    session_->save_as(absolute_path(path));
  } catch (const automation::AutomationError& e) {
    window_.warn(QStringLiteral("另存为"), QStringLiteral("保存失败：%1").arg(q(e.description())));
    return false;
  }
  // The copy of the old name goes; the form now has its new name.
  if (recovery_) recovery_->remove();
  recovery_ = RecoveryCopy::for_session(*session_->document());
  recent_.add(q(session_->document()->full_name()));
  window_.file_named();
  after_save();
  return true;
}

// What the user asked to save is on disk: the recovery copy goes.
void FormFile::after_save() {
  update_recovery_copy();
  window_.saved();
}

bool FormFile::confirm_discard() {
  if (!is_open() || session_->document()->saved()) return true;
  switch (window_.ask_unsaved(QStringLiteral("%1 有未保存的更改。是否保存？").arg(q(session_->document()->name())))) {
    case Window::Unsaved::cancel: return false;
    case Window::Unsaved::save: return save();
    case Window::Unsaved::discard: return true;
  }
  return true;
}

// Printing and its preview work on the saved file (LibreOffice lays it
// out), so the form must be saved first.
bool FormFile::saved_for(const QString& what) {
  if (!is_open()) return false;
  if (session_->document()->saved()) return true;
  return window_.ask_yes(what, QStringLiteral("%1前需要保存文档。是否保存？").arg(what)) && save();
}

}  // namespace host
