#pragma once
// The tests' side of the extension in a Writer they start: the extension's
// commands dispatched to a form's window as the toolbar dispatches them,
// with their answers; what a saved form holds, as the docx model reads it;
// and the same steps played by formdesk, to compare with.

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <com/sun/star/frame/DispatchResultState.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <nlohmann/json.hpp>

#include "writer/writer_process.h"

namespace writer_test {

namespace css = com::sun::star;

struct CommandAnswer {
  sal_Int16 state = css::frame::DispatchResultState::DONTKNOW;
  std::optional<bool> result;
  std::vector<std::string> messages;
  std::string error;
  std::string log;    // the scripted toolkit's, with answers
  std::string calls;  // the binding's calls, as formdesk script describes them
  sal_Int32 unused_answers = -1;
};

css::uno::Reference<css::frame::XFrame> frame_of(const css::uno::Reference<css::lang::XComponent>& doc);

// Dispatches `command` to the frame that shows `doc`, as a toolbar button
// does, with the user's `answers` (a JSON array) when given, and waits for
// its answer (60 s at most, else an error).
CommandAnswer dispatch(writer::WriterProcess& writer, const css::uno::Reference<css::lang::XComponent>& doc,
                       const std::string& command, const std::optional<nlohmann::json>& answers = std::nullopt);

// Every bookmark's text and every label's caption (CR and cell ends left
// out, as the docx model reads the file).
std::map<std::string, std::string> form_texts(const std::filesystem::path& docx);

// formdesk plays `steps` on `form` (the docx model, no Writer); its script
// is written into `scratch`. An error with formdesk's output when it fails.
void play_in_formdesk(const std::filesystem::path& formdesk, const std::filesystem::path& form,
                      const nlohmann::json& steps, const std::filesystem::path& scratch);

// A Writer with windows (the "gen" toolkit on the X server in DISPLAY) with
// the extension `oxt` in its profile, for a user of its own under `home`
// (its XDG folders; the class registry holds the edition library
// `edition_library`), as an applicant runs it.
std::unique_ptr<writer::WriterProcess> start_windowed_writer_for_user(const std::filesystem::path& home,
                                                                      const std::filesystem::path& oxt,
                                                                      const std::filesystem::path& edition_library);

}  // namespace writer_test
