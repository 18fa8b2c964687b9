#pragma once
// A scripted session on a fresh copy of an edition's template, with that
// edition's library registered for a scratch user: start() in SetUp, then
// play() a script and read its JSON log; events() picks a step's events of
// one kind.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

class ScriptedForm : public ::testing::Test {
 protected:
  // Registers `library` and copies the template `form_name` (Kelvane.docx)
  // of the build's forms into the scratch folder.
  void start(const char* library, const char* form_name) {
    automation::enter_apartment();
    ::setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
    automation::register_server(library);
    form = folder.path() / form_name;
    std::filesystem::copy_file(std::filesystem::path(FD_FORMS_DIR) / form_name, form);
    ui::set_toolkit(&toolkit);
  }
  void TearDown() override {
    ui::set_toolkit(nullptr);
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
