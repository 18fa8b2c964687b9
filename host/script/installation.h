#pragma once
// Where formdesk finds what it was built with, and where it keeps the
// user's own copy of the form. Everything is found relative to the program
// itself, in one of two layouts:
//   the build tree   <build>/bin/formdesk, <build>/lib/<Edition>/lib<Edition>.so,
//                    <build>/forms/<Edition>.docx, <build>/share/formdesk/sample-script.json
//   installed        <prefix>/bin/formdesk, <prefix>/lib/formdesk/<Edition>/lib<Edition>.so,
//                    <prefix>/share/formdesk/forms/<Edition>.docx,
//                    <prefix>/share/formdesk/sample-script.json
// An installation is told apart by its <prefix>/lib/formdesk folder.

#include <filesystem>
#include <string>

namespace host {

struct Installation {
  std::filesystem::path root;  // the folder above bin/
  bool installed = false;      // the installed layout

  static Installation of_this_program();
  // The layout found at `root`.
  static Installation at(const std::filesystem::path& root);

  std::filesystem::path edition_library(const char* edition) const;  // "Kelvane", "Tavrin"
  std::filesystem::path form_template(const char* edition) const;
  std::filesystem::path sample_script() const;
};

// Where earlier versions kept the user's copy of the form:
// $XDG_DATA_HOME/formdesk/forms (~/.local/share/formdesk/forms).
std::filesystem::path user_forms_folder();

// Where formdesk keeps what it needs across runs beside the user's data
// (recovery copies): $XDG_STATE_HOME/formdesk (~/.local/state/formdesk).
std::filesystem::path user_state_folder();


// A new form: a copy of an edition's template in `folder`, named
// `stem`.docx, or "stem (2).docx" and so on when that name is taken (an
// existing form is never overwritten). Errors are AutomationErrors.
std::filesystem::path new_form_from_template(const Installation& installation, const char* edition,
                                             const std::filesystem::path& folder, const std::string& stem);

// A copy of the file in a fresh temporary folder (for a sample session that
// must not touch the user's form).
std::filesystem::path scratch_copy(const std::filesystem::path& file);

// Registers both edition libraries in the class registry unless their
// classes are already registered. Returns what it could not register, one
// line each, for the caller to show; an empty text when all is well.
std::string register_editions_if_needed(const Installation& installation);

}  // namespace host
