#pragma once
// For the scripted-session tests: a scratch copy of an edition's template
// with that edition's library registered for the test's own user, the
// scripted toolkit installed, and a script played on the form.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/script/script.h"
#include "host/script/script_runner.h"
#include "host/script/session.h"
#include "platform/automation/object.h"
#include "platform/automation/registry.h"
#include "platform/document/application.h"
#include "platform/ui/script/script_toolkit.h"
#include "platform/ui/toolkit.h"
#include "tests/fixtures/scratch_dir.h"

namespace host_test {

class ScriptedForm {
 public:
  // `library`: the edition library's file; `form_name`: its template in
  // FD_FORMS_DIR ("Kelvane.docx").
  ScriptedForm(const char* library, const std::string& form_name) {
    automation::enter_apartment();
    ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
    automation::register_server(library);
    form = folder.path() / form_name;
    std::filesystem::copy_file(std::filesystem::path(FD_FORMS_DIR) / form_name, form);
    ui::set_toolkit(&toolkit);
  }
  ~ScriptedForm() {
    ui::set_toolkit(nullptr);
    session.reset();
    document::Application::instance().close_all();
    automation::free_unused_libraries();
  }

  nlohmann::ordered_json play(const std::string& script_json) {
    session = host::Session::open(form);
    return host::play_script(*session, host::parse_script(script_json), toolkit);
  }

  fixtures::ScratchDir folder;
  std::filesystem::path form;
  ui::script::ScriptToolkit toolkit;
  std::unique_ptr<host::Session> session;
};

// The events of one step of a given kind.
inline std::vector<nlohmann::ordered_json> events(const nlohmann::ordered_json& step, const std::string& kind) {
  std::vector<nlohmann::ordered_json> out;
  for (const auto& e : step.at("events"))
    if (e.value("event", "") == kind) out.push_back(e);
  return out;
}

}  // namespace host_test
