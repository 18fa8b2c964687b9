/*
 * Opens dialogs, message boxes, a folder picker and a status bar note through UNO for forms kept
 * in the control model. Two lists under one lock tie the calls together: open_ holds raw pointers
 * to the listed dialogs in opening order, and modeless_ owns those that outlive the call that
 * opened them. Opening a form first drops ended modeless dialogs, then takes the newest live one
 * as owner, so windows stack on each other.
 */
#include "writer/awt/writer_toolkit.h"

#include <algorithm>

#include <osl/file.hxx>

#include <com/sun/star/awt/MessageBoxButtons.hpp>
#include <com/sun/star/awt/MessageBoxResults.hpp>
#include <com/sun/star/awt/MessageBoxType.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XMessageBox.hpp>
#include <com/sun/star/frame/InfobarType.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/ui/dialogs/ExecutableDialogResults.hpp>
#include <com/sun/star/ui/dialogs/FolderPicker.hpp>

#include "platform/automation/error.h"
#include "writer/awt/form_dialog.h"
#include "writer/uno_text.h"

namespace writer::awt {

using css::uno::Reference;

WriterToolkit::WriterToolkit(Reference<css::uno::XComponentContext> context, Reference<css::awt::XWindowPeer> parent,
                             Reference<css::frame::XInfobarProvider> notes)
    : context_(std::move(context)), parent_(std::move(parent)), notes_(std::move(notes)) {}

// Defined here because destroying the unique_ptrs in modeless_ needs the complete FormDialog.
WriterToolkit::~WriterToolkit() = default;

// Searches from the newest dialog back and skips those whose form has unloaded: with A live and B
// ended after it, A's peer is returned. With no live dialog the parent given at construction
// serves.
Reference<css::awt::XWindowPeer> WriterToolkit::owner() const {
  std::lock_guard lock(open_lock_);
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if ((*it)->form()) return (*it)->peer();
  return parent_;
}

void WriterToolkit::let_go_of_closed() {
  std::lock_guard lock(open_lock_);
  // This must come before the erase from modeless_, which destroys the dialogs: the other way
  // round, the test would read freed ones. Ended modal entries stay for run_modal to remove.
  std::erase_if(open_, [](FormDialog* d) { return d->form() == nullptr && !d->modal(); });
  std::erase_if(modeless_, [](const std::unique_ptr<FormDialog>& d) { return d->form() == nullptr; });
}

Reference<css::awt::XControl> WriterToolkit::top_dialog() const {
  std::lock_guard lock(open_lock_);
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if ((*it)->form()) return (*it)->dialog();
  return nullptr;
}

namespace {
// A dialog for `form`; when Writer cannot make one, the form unloads (its
// Unload event puts the document back in order) and the error says why.
std::unique_ptr<FormDialog> dialog_for(const Reference<css::uno::XComponentContext>& context, ui::Form& form,
                                       const Reference<css::awt::XWindowPeer>& owner) {
  try {
    return std::make_unique<FormDialog>(context, form, owner);
  } catch (const css::uno::Exception& e) {
    form.unload();
    automation::raise(automation::error::not_available, "Writer 无法显示对话框：" + to_utf8(e.Message));
  } catch (...) {
    form.unload();
    throw;
  }
}
}  // namespace

void WriterToolkit::run_modal(ui::Form& form) {
  let_go_of_closed();
  const std::unique_ptr<FormDialog> shown = dialog_for(context_, form, owner());
  FormDialog& dialog = *shown;
  {
    // The lock is held only for the push. Events running inside execute() may open another form or
    // a message box, and both take it again through owner().
    std::lock_guard lock(open_lock_);
    open_.push_back(&dialog);
  }
  // Declared after `shown`, so it is destroyed first: the pointer leaves open_ before the dialog
  // dies, also when execute() throws.
  struct Closed {
    WriterToolkit& kit;
    FormDialog* dialog;
    ~Closed() {
      std::lock_guard lock(kit.open_lock_);
      std::erase(kit.open_, dialog);
    }
  } closed{*this, &dialog};
  dialog.execute();
}

void WriterToolkit::show_modeless(ui::Form& form) {
  let_go_of_closed();
  auto dialog = dialog_for(context_, form, owner());
  // Listed only after show() returns; if that throws, the unique_ptr frees the dialog and neither
  // list has a pointer to it.
  dialog->show();
  std::lock_guard lock(open_lock_);
  open_.push_back(dialog.get());
  modeless_.push_back(std::move(dialog));
}

ui::Answer WriterToolkit::message_box(const ui::Message& message) {
  shown_.push_back(message.text);
  const bool question = message.buttons == ui::Buttons::yes_no;
  const auto box = css::awt::Toolkit::create(context_)->createMessageBox(
      owner(), question ? css::awt::MessageBoxType_QUERYBOX : css::awt::MessageBoxType_INFOBOX,
      question ? css::awt::MessageBoxButtons::BUTTONS_YES_NO : css::awt::MessageBoxButtons::BUTTONS_OK,
      to_ou(message.title), to_ou(message.text));
  // The inner block ends before the answer is judged, so the box is disposed first, even when
  // execute() throws.
  sal_Int16 answer = 0;
  {
    // Gone once answered: a box left undisposed stays among Writer's windows.
    struct Disposed {
      Reference<css::awt::XMessageBox> box;
      ~Disposed() {
        // An exception leaving a destructor would end the process, so a failed dispose is
        // swallowed.
        try {
          Reference<css::lang::XComponent>(box, css::uno::UNO_QUERY_THROW)->dispose();
        } catch (const css::uno::Exception&) {
        }
      }
    } disposed{box};
    answer = box->execute();
  }
  if (!question) return ui::Answer::ok;
  // A box closed without an answer (Esc, or a Writer that shows none) is a No.
  return answer == css::awt::MessageBoxResults::YES ? ui::Answer::yes : ui::Answer::no;
}

std::optional<text::Text> WriterToolkit::browse_folder(const ui::Form*, text::TextView title, text::TextView start) {
  const auto picker = css::ui::dialogs::FolderPicker::create(context_);
  picker->setTitle(to_ou(title));
  // An empty start leaves the picker at its own default folder.
  if (!start.empty()) picker->setDisplayDirectory(file_url(text::to_utf8(text::Text(start))));
  if (picker->execute() != css::ui::dialogs::ExecutableDialogResults::OK) return std::nullopt;
  OUString path;
  // A URL with no system path counts as no choice, like a cancelled picker.
  if (osl::FileBase::getSystemPathFromFileURL(picker->getDirectory(), path) != osl::FileBase::E_None) return std::nullopt;
  // The picker's URL ends in a slash; a folder is named without one, as
  // the Qt window's chooser names it.
  text::Text folder = from_ou(path);
  while (folder.size() > 1 && folder.back() == u'/') folder.pop_back();
  // "/srv/docs/" comes out as "/srv/docs", while "/" stays whole because the loop stops at one
  // character.
  return folder;
}

void WriterToolkit::show_status(text::TextView text) {
  if (!notes_.is()) return;
  // One fixed id means one note at a time: new text replaces the old and empty text removes it.
  const OUString id = OUString::createFromAscii("org.formdesk.writer.status");
  try {
    if (text.empty()) {
      if (notes_->hasInfobar(id)) notes_->removeInfobar(id);
    } else if (notes_->hasInfobar(id)) {
      notes_->updateInfobar(id, OUString(), to_ou(text), css::frame::InfobarType::INFO);
    } else {
      // The final `true` gives the bar a close button, so the user may remove it at any time;
      // hence hasInfobar is asked on each call.
      notes_->appendInfobar(id, OUString(), to_ou(text), css::frame::InfobarType::INFO, {}, true);
    }
  } catch (const css::uno::Exception&) {
    // A view that went (or shows no info bars) takes no note.
  }
}

}  // namespace writer::awt
