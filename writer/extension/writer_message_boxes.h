#pragma once
// The toolkit of the edition library inside Writer: its message boxes are
// Writer's own (the office's message-box factory, over the document's
// window), and the command that ran keeps what was shown to report it to
// whoever dispatched it. Dialog forms and the folder chooser are not shown
// in Writer yet: asking for one is an AutomationError that says so.

#include <vector>

#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "platform/ui/toolkit.h"

namespace formdesk_extension {

namespace css = com::sun::star;

class WriterMessageBoxes : public ui::Toolkit {
 public:
  WriterMessageBoxes(css::uno::Reference<css::uno::XComponentContext> context,
                     css::uno::Reference<css::awt::XWindowPeer> parent);

  void run_modal(ui::Form& form) override;
  void show_modeless(ui::Form& form) override;
  ui::Answer message_box(const ui::Message& message) override;
  std::optional<text::Text> browse_folder(const ui::Form* owner, text::TextView title, text::TextView start) override;

  // Every message shown, in order.
  const std::vector<text::Text>& shown() const { return shown_; }

 private:
  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::awt::XWindowPeer> parent_;
  std::vector<text::Text> shown_;
};

}  // namespace formdesk_extension
