// formdesk call [--save] DOC PROGID MEMBER [ARG...]
//
// Opens DOC as the active document, creates PROGID through the class
// registry, calls MEMBER by name with the typed arguments and prints one
// JSON object:
//   {"result": ..., "byref": [...], "protection": <type>, "selection": "<bookmark>"[, "saved": true]}
//   {"error": {"number": n, "description": "..."}, "protection": ..., "selection": ...}
// with "read_only": "<why>" added when DOC opened read-only (locked by
// someone else, or not writable).
// Exit code 0 on success, 1 on an automation error, 2 on a usage error.

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "host/cli/call_arguments.h"
#include "host/cli/variant_json.h"
#include "host/commands.h"
#include "platform/automation/registry.h"
#include "platform/document/application.h"

namespace host {

namespace {

const char* call_usage = "usage: formdesk call [--save] DOC PROGID MEMBER [ARG...]\n"
                         "  ARG: int:N  long:N  text:TEXT  bool:true|false  control:NAME\n";

// Where the document stands after the call, whatever happened.
void add_state(nlohmann::json& out) {
  auto& app = document::Application::instance();
  out["protection"] = app.has_active_document() ? nlohmann::json(app.active_document()->protection_type())
                                                : nlohmann::json(nullptr);
  out["selection"] = text::to_utf8(app.selection().bookmark());
  if (app.has_active_document() && app.active_document()->read_only())
    out["read_only"] = text::to_utf8(app.active_document()->read_only()->message);
}

}  // namespace

int run_call(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool save = false;
  if (!args.empty() && args.front() == "--save") {
    save = true;
    args.erase(args.begin());
  }
  if (args.size() < 3) {
    std::fputs(call_usage, stderr);
    return 2;
  }
  const std::string doc_path = args[0];
  const text::Text progid = text::from_utf8(args[1]);
  const text::Text member = text::from_utf8(args[2]);
  const std::vector<std::string> raw(args.begin() + 3, args.end());
  try {
    for (const std::string& a : raw) check_call_argument(a);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "formdesk call: %s\n%s", e.what(), call_usage);
    return 2;
  }

  automation::enter_apartment();
  nlohmann::json out = nlohmann::json::object();
  int code = 0;
  try {
    auto doc = document::Application::instance().open(doc_path);
    std::vector<automation::Variant> values;
    for (const std::string& a : raw) values.push_back(parse_call_argument(a, doc));
    automation::Ref<automation::Object> object = automation::create_object(progid);
    const automation::Variant result = object->invoke(member, automation::invoke_method | automation::invoke_get, values);
    out["result"] = variant_json(result);
    nlohmann::json byref = nlohmann::json::array();
    for (const automation::Variant& v : values) byref.push_back(variant_json(v));
    out["byref"] = byref;
    if (save) {
      doc->save();
      out["saved"] = true;
    }
  } catch (const std::exception& thrown) {
    const automation::AutomationError e = automation::error_from(thrown);
    out = nlohmann::json::object();
    out["error"] = {{"number", e.number()}, {"description", text::to_utf8(e.description())}};
    code = 1;
  }
  add_state(out);
  std::cout << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
  return code;
}

}  // namespace host
