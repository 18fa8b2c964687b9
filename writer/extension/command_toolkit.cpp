/*
 * Puts one of two toolkits behind a common interface, so a command can run its forms and then ask
 * what was shown without knowing which one it has. Each wrapper holds its toolkit by value: the
 * reference from toolkit() dies with the wrapper, which must outlive any scope that installs it.
 * Reports are read from the live toolkit at each call, so they are complete only once the command
 * has run.
 */
#include "writer/extension/command_toolkit.h"

#include "host/script/script.h"
#include "platform/ui/script/script_toolkit.h"
#include "writer/awt/writer_toolkit.h"

namespace formdesk_extension {

namespace {

namespace css = com::sun::star;

class ScriptedAnswers : public CommandToolkit {
 public:
  explicit ScriptedAnswers(std::vector<ui::script::Action> answers) : toolkit_(std::move(answers)) {}
  ui::Toolkit& toolkit() override { return toolkit_; }
  std::vector<text::Text> messages() const override { return toolkit_.message_texts(); }
  std::string log() const override { return toolkit_.log_json().dump(); }
  std::size_t unused_answers() const override { return toolkit_.pending(); }

 private:
  ui::script::ScriptToolkit toolkit_;
};

class WriterDialogs : public CommandToolkit {
 public:
  // The query gives an empty reference, without throwing, when `view` is null or offers no info
  // bars; status notes then show nothing.
  WriterDialogs(const css::uno::Reference<css::uno::XComponentContext>& context,
                const css::uno::Reference<css::awt::XWindowPeer>& parent,
                const css::uno::Reference<css::frame::XController>& view)
      : toolkit_(context, parent, css::uno::Reference<css::frame::XInfobarProvider>(view, css::uno::UNO_QUERY)) {}
  ui::Toolkit& toolkit() override { return toolkit_; }
  std::vector<text::Text> messages() const override { return toolkit_.shown(); }
  std::string log() const override { return {}; }
  std::size_t unused_answers() const override { return 0; }

 private:
  writer::awt::WriterToolkit toolkit_;
};

}  // namespace

std::unique_ptr<CommandToolkit> command_toolkit(const css::uno::Reference<css::uno::XComponentContext>& context,
                                                const css::uno::Reference<css::awt::XWindowPeer>& parent,
                                                const css::uno::Reference<css::frame::XController>& view,
                                                const std::optional<std::string>& answers,
                                                const std::filesystem::path& form_folder) {
  // Presence decides, not content: an empty array "[]" still selects the scripted toolkit. Parsing
  // comes first, so malformed answers throw before a toolkit exists.
  if (answers)
    return std::make_unique<ScriptedAnswers>(
        host::with_folders_beside(host::parse_user_actions(*answers), form_folder));
  return std::make_unique<WriterDialogs>(context, parent, view);
}

}  // namespace formdesk_extension
