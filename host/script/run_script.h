#pragma once
// formdesk script DOC SCRIPT, and the same for callers that already hold
// the paths (the desktop program's sample session without a display).

#include <filesystem>

namespace host {

// Opens DOC, plays SCRIPT on it with the scripted toolkit and prints the JSON
// log on stdout. 0 when every step succeeded, 1 when a step failed, 2 when
// the document or the script could not be read (named on stderr).
int play_script_files(const std::filesystem::path& doc, const std::filesystem::path& script);

}  // namespace host
