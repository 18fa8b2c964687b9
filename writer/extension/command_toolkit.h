#pragma once
// The toolkit a command of the extension shows its dialogs and messages
// with, chosen here and nowhere else: when the caller gave answers (the
// user's actions, as a step's "user" array of `formdesk script` takes
// them) the scripted toolkit plays them inside Writer; else the dialogs are
// Writer's own. Either way the command reports what was shown.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include "platform/ui/toolkit.h"

namespace formdesk_extension {

class CommandToolkit {
 public:
  virtual ~CommandToolkit() = default;
  virtual ui::Toolkit& toolkit() = 0;
  // Every message shown, in order.
  virtual std::vector<text::Text> messages() const = 0;
  // What the scripted toolkit recorded (JSON, as `formdesk script` logs a
  // step's events); empty for Writer's own dialogs.
  virtual std::string log() const = 0;
  // Answers given that no dialog took.
  virtual std::size_t unused_answers() const = 0;
};

// `answers`: a JSON array of user actions (a folder chosen by a relative
// path lies beside `form_folder`), or nothing for Writer's dialogs over
// `parent` with the status notes in `view`. Malformed answers are an AutomationError (bad_argument) naming
// what is wrong.
std::unique_ptr<CommandToolkit> command_toolkit(
    const com::sun::star::uno::Reference<com::sun::star::uno::XComponentContext>& context,
    const com::sun::star::uno::Reference<com::sun::star::awt::XWindowPeer>& parent,
    const com::sun::star::uno::Reference<com::sun::star::frame::XController>& view,
    const std::optional<std::string>& answers, const std::filesystem::path& form_folder);

}  // namespace formdesk_extension
