#pragma once
// A scripted session: the steps a user takes on a form, read from JSON.
// The format is described in docs/script.md.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text.h"
#include "platform/ui/script/action.h"

namespace host {

using text::Text;

struct Step {
  enum class Kind {
    click,   // click the document control `target` (runs its binding)
    action,  // run the form action `target` (its id or caption)
    call,    // call `member` of a new `target` (a ProgID) with `args`
    toggle,  // click the document check box `target`
    fill,    // type `text` into the free-text area of bookmark `target`
    save,    // save the document
    overview,  // log the completion overview (form_overview.h); changes nothing
  };
  Kind kind = Kind::click;
  Text target;
  Text member;
  std::vector<std::string> args;  // typed as formdesk call takes them: "int:3019"
  Text text;
  // What the user then does in the dialogs the step opens, queued for the
  // scripted toolkit before the step runs.
  std::vector<ui::script::Action> user;
};

struct Script {
  std::vector<Step> steps;
};

// Reads a script. A malformed script is refused with an AutomationError
// (bad_argument) that names the step and what is wrong.
Script parse_script(std::string_view json);

// A step's "user" array given on its own (the answers a host plays with
// one command), refused as parse_script refuses it.
std::vector<ui::script::Action> parse_user_actions(std::string_view json);

// A folder the user's actions choose by a relative path is the one of that
// name beside the form (as "." is the form's own), so a script plays on a
// form wherever it lies.
std::vector<ui::script::Action> with_folders_beside(std::vector<ui::script::Action> user,
                                                    const std::filesystem::path& form_folder);

}  // namespace host
