#pragma once
// The toolkit of the edition libraries inside Writer: every form is a
// dialog of Writer's own (form_dialog.h says why not Qt), the message boxes
// are Writer's (the office's message-box factory), the folder chooser is
// Writer's folder picker. Boxes and dialogs open over the dialog on top, else
// over `parent` (the document's window). The command that runs keeps what
// was shown, to report it to whoever dispatched it.
//
// Status notes ("已另存为PDF：…") are an info bar of Writer's over the
// document the command runs on (Writer's place for a note on a document
// that outlasts the command), kept until the next note or until the user
// closes it; an empty note takes it away.

#include <memory>
#include <mutex>
#include <vector>

#include <com/sun/star/awt/XControl.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/frame/XInfobarProvider.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "platform/ui/toolkit.h"

namespace writer::awt {

namespace css = com::sun::star;

class FormDialog;

class WriterToolkit : public ui::Toolkit {
 public:
  // `notes`: the view that shows status notes; without one they show nothing.
  WriterToolkit(css::uno::Reference<css::uno::XComponentContext> context,
                css::uno::Reference<css::awt::XWindowPeer> parent,
                css::uno::Reference<css::frame::XInfobarProvider> notes = {});
  // Modeless dialogs still shown go with the toolkit.
  ~WriterToolkit() override;

  void run_modal(ui::Form& form) override;
  void show_modeless(ui::Form& form) override;
  ui::Answer message_box(const ui::Message& message) override;
  std::optional<text::Text> browse_folder(const ui::Form* owner, text::TextView title, text::TextView start) override;
  void show_status(text::TextView text) override;

  // Every message shown, in order.
  const std::vector<text::Text>& shown() const { return shown_; }
  // The dialog on top while its form is shown, else none; from any thread
  // (whoever drives the dialog from outside, as tests do).
  css::uno::Reference<css::awt::XControl> top_dialog() const;

 private:
  css::uno::Reference<css::awt::XWindowPeer> owner() const;
  void let_go_of_closed();

  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::awt::XWindowPeer> parent_;
  css::uno::Reference<css::frame::XInfobarProvider> notes_;
  mutable std::mutex open_lock_;
  std::vector<FormDialog*> open_;  // the modal ones live on run_modal's stack
  std::vector<std::unique_ptr<FormDialog>> modeless_;
  std::vector<text::Text> shown_;
};

}  // namespace writer::awt
