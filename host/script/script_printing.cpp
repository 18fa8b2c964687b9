#include "host/script/script_printing.h"

#include "platform/automation/error.h"
#include "platform/document/application.h"

namespace host {

namespace {

document::PrintService* installed() {
  try {
    return &document::Application::instance().print_service();
  } catch (const automation::AutomationError&) {
    return nullptr;
  }
}

}  // namespace

// No program is ever started for printing here.
ScriptPrinting::ScriptPrinting(std::function<void(nlohmann::ordered_json)> log)
    : office::LibreOfficePrinting({}), log_(std::move(log)), previous_(installed()) {
  document::Application::instance().set_print_service(this);
}

ScriptPrinting::~ScriptPrinting() { document::Application::instance().set_print_service(previous_); }

void ScriptPrinting::ready_to_print(const std::filesystem::path& docx) {
  log_({{"event", "final_copy"}, {"document", docx.string()}});
}

void ScriptPrinting::print(const std::filesystem::path& docx) {
  log_({{"event", "print"}, {"document", docx.string()}});
}

}  // namespace host
