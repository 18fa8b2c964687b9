#pragma once
// Plays a script on an open form and writes down what happened: for every
// step the dialogs shown, their message boxes and focus moves (from the
// scripted toolkit), the document's saves and protection changes, the
// step's result or error, and where the selection stands afterwards; at the
// end the document's protection type.

#include <nlohmann/json.hpp>

#include "host/script/script.h"
#include "host/script/session.h"
#include "platform/ui/script/script_toolkit.h"

namespace host {

// The toolkit must be the installed one (ui::set_toolkit). A failing step is
// logged and the script goes on; the log says how many steps failed.
nlohmann::ordered_json play_script(Session& session, const Script& script, ui::script::ScriptToolkit& toolkit);

}  // namespace host
