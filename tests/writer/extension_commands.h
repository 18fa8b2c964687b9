#pragma once
// The extension's commands as a test dispatches them to a Writer frame (as
// the toolbar and the clicks dispatch them), and the special edition's
// minimal complete application that formdesk plays to fill a form in.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
};

css::uno::Reference<css::frame::XFrame> frame_of(const css::uno::Reference<css::lang::XComponent>& doc);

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

}  // namespace writer_test
