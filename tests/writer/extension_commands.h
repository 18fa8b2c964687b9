#pragma once
// The extension's commands as a test dispatches them to a Writer frame (as
// the toolbar and the clicks dispatch them), and the special edition's
// minimal complete application that formdesk plays to fill a form in.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rtl/ref.hxx>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <nlohmann/json.hpp>

#include "writer/writer_process.h"

namespace writer_test {

namespace css = com::sun::star;

// What a dispatched command answered its result listener.
struct CommandAnswer {
  sal_Int16 state = -1;  // a DispatchResultState; -1 before any answer
  std::optional<bool> result;
  std::vector<std::string> messages;
  std::string error;
  std::string log;    // the scripted toolkit's, with answers
  std::string calls;  // the binding's calls, as formdesk script describes them
  sal_Int32 unused_answers = -1;
  std::chrono::steady_clock::time_point answered_at;
};

// A user of their own in `folder` (its XDG folders, a class registry that
// holds the special edition), which Writer and formdesk inherit, and a
// Writer started for them with the extension in its profile; with windows
// (the X11 plugin), on the X server the test runs under, when `windows`
// says so.
std::unique_ptr<writer::WriterProcess> writer_of_own_user(
    const std::filesystem::path& folder, writer::WriterProcess::Windows windows = writer::WriterProcess::Windows::headless);

css::uno::Reference<css::frame::XFrame> frame_of(const css::uno::Reference<css::lang::XComponent>& doc);

// A command dispatched, whose answer is still to come.
class PendingAnswer {
 public:
  ~PendingAnswer();
  PendingAnswer(PendingAnswer&&) noexcept;
  // Its answer; an error when none came within `limit`.
  CommandAnswer wait(std::chrono::seconds limit);

 private:
  class Listener;
  explicit PendingAnswer(std::string command);
  friend PendingAnswer send(writer::WriterProcess&, const css::uno::Reference<css::lang::XComponent>&,
                            const std::string&, const css::uno::Sequence<css::beans::PropertyValue>&);
  std::string command_;
  rtl::Reference<Listener> listener_;
};

// Dispatches `command` to the frame that shows `doc`, as a toolbar button
// does, with the user's `answers` (a JSON array) when given.
PendingAnswer send(writer::WriterProcess& writer, const css::uno::Reference<css::lang::XComponent>& doc,
                   const std::string& command, const std::optional<nlohmann::json>& answers = std::nullopt);
// The same with the dispatch's `arguments` (as a macro gives them).
PendingAnswer send(writer::WriterProcess& writer, const css::uno::Reference<css::lang::XComponent>& doc,
                   const std::string& command, const css::uno::Sequence<css::beans::PropertyValue>& arguments);

// Dispatches `command` to the frame that shows `doc`, with the user's
// `answers` (a JSON array) when given, and waits for its answer; an error
// when none came within `limit`.
CommandAnswer dispatch(writer::WriterProcess& writer, const css::uno::Reference<css::lang::XComponent>& doc,
                       const std::string& command, const std::optional<nlohmann::json>& answers = std::nullopt,
                       std::chrono::seconds limit = std::chrono::seconds(60));

// The steps of the special edition's minimal complete application.
nlohmann::json minimal_steps();
nlohmann::json step_of(const nlohmann::json& steps, const std::string& key, const std::string& target);

// formdesk plays `steps` on `form` (the docx model, no Writer); the script
// is written into `folder`. Exit code and output, for the test to judge.
struct Played {
  int exit_code;
  std::string output;
};
Played play_in_formdesk(const std::filesystem::path& folder, const std::filesystem::path& form,
                        const nlohmann::json& steps);

// Every bookmark's text and every label's caption of the form saved in
// `docx` (CR and cell ends left out), as the docx model reads the file.
std::map<std::string, std::string> form_texts(const std::filesystem::path& docx);

}  // namespace writer_test
