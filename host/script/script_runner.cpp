#include "host/script/script_runner.h"

#include <filesystem>

#include "host/cli/variant_json.h"
#include "host/script/form_overview.h"
#include "host/script/member_call.h"
#include "host/script/script_printing.h"
#include "platform/automation/error.h"
#include "platform/document/application.h"

namespace host {

namespace {

// The log keeps its keys in the order written: the step first, then what
// happened.
using json = nlohmann::ordered_json;

std::string utf8(const text::Text& t) { return text::to_utf8(t); }

const char* step_kind_name(Step::Kind kind) {
  switch (kind) {
    case Step::Kind::click: return "click";
    case Step::Kind::action: return "action";
    case Step::Kind::call: return "call";
    case Step::Kind::toggle: return "toggle";
    case Step::Kind::fill: return "fill";
    case Step::Kind::save: return "save";
    case Step::Kind::overview: return "overview";
  }
  return "?";
}

json describe(const Step& step) {
  json j;
  if (step.kind == Step::Kind::save || step.kind == Step::Kind::overview) j[step_kind_name(step.kind)] = true;
  else j[step_kind_name(step.kind)] = utf8(step.target);
  if (step.kind == Step::Kind::call) {
    j["member"] = utf8(step.member);
    j["args"] = step.args;
  }
  if (step.kind == Step::Kind::fill) j["text"] = utf8(step.text);
  return j;
}

const char* document_event_name(document::DocumentEvent::Kind kind) {
  using K = document::DocumentEvent::Kind;
  switch (kind) {
    case K::saved: return "saved";
    case K::closed: return "closed";
    case K::protected_: return "protected";
    case K::unprotected: return "unprotected";
    case K::save_failed: return "save_failed";
    case K::save_withheld: return "save_withheld";
    default: return nullptr;  // the writes themselves are not logged
  }
}

// What the window's status bar says of a form whose bindings were refused.
text::Text bindings_unavailable(const Session& session) { return u"此表单的操作不可用：" + *session.bindings_problem(); }

json calls_json(const bindings::RunLog& log) {
  json calls = json::array();
  for (const bindings::CallRecord& c : log.calls) {
    json j{{"call", utf8(c.progid) + "." + utf8(c.member)}, {"args", c.arguments}};
    if (c.skipped) j["skipped"] = true;
    else if (!c.result.is_empty()) j["result"] = json(variant_json(c.result));
    calls.push_back(std::move(j));
  }
  return calls;
}

// The completion overview as the window's panel shows it: the heading, then
// each area with its state.
json overview_json(const document::Document& doc) {
  const auto areas = form_overview(doc);
  if (!areas) automation::raise(automation::error::bad_argument, "此表单没有完成情况：它不是申请书（没有版本标记）");
  json list = json::array();
  for (const check::Area& a : *areas)
    list.push_back({{"area", utf8(a.name)}, {"state", state_name(a.state)}, {"text", utf8(state_text(a.state))},
                    {"jump", utf8(a.jump_target)}});
  return {{"heading", utf8(overview_heading(*areas))}, {"missing", check::failing_areas(*areas)}, {"areas", list}};
}

// Runs one step; the calls a binding made go into `entry`, an error is thrown.
automation::Variant run_step(Session& session, const Step& step, json& entry) {
  switch (step.kind) {
    case Step::Kind::click:
    case Step::Kind::action: {
      bindings::RunLog log =
          step.kind == Step::Kind::click ? session.click(step.target) : session.run_action(step.target);
      entry["calls"] = calls_json(log);
      // Refused on a form whose bindings part was refused: why, as the window says it.
      if (log.refused && log.error && session.bindings_problem())
        log.error = automation::AutomationError(log.error->number(),
                                                log.error->description() + u"（" + bindings_unavailable(session) + u"）");
      throw_if_failed(log);
      return {};
    }
    case Step::Kind::call:
      return call_member(session.document(), step.target, step.member, step.args);
    case Step::Kind::toggle:
      session.toggle_checkbox(step.target);
      return session.document()->checkbox_value(step.target);
    case Step::Kind::fill:
      session.set_free_text(step.target, step.text);
      return {};
    case Step::Kind::save:
      session.document()->save();
      return {};
    case Step::Kind::overview:
      entry["overview"] = overview_json(*session.document());
      return {};
  }
  return {};
}

}  // namespace

nlohmann::ordered_json play_script(Session& session, const Script& script, ui::script::ScriptToolkit& toolkit) {
  json log;
  log["document"] = session.document()->full_name().string();
  if (session.document()->read_only()) log["read_only"] = utf8(session.document()->read_only()->message);
  if (session.document()->unlocked()) log["unlocked"] = utf8(*session.document()->unlocked());
  if (session.repair_note()) log["repaired"] = utf8(*session.repair_note());
  if (session.bindings_problem()) log["bindings_problem"] = utf8(bindings_unavailable(session));
  if (session.protection_note()) log["protection_note"] = utf8(*session.protection_note());
  log["steps"] = json::array();
  int failures = 0;
  // Printing's happenings go into the events of the step that is running.
  std::function<void(json)> note_printing;
  ScriptPrinting printing([&](json event) {
    if (note_printing) note_printing(std::move(event));
  });
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const Step& step = script.steps[i];
    json entry{{"step", i + 1}};
    entry.update(describe(step));
    json events = json::array();

    // Toolkit events and document events go into one list in the order they
    // happened: before a document event is noted, what the toolkit saw so
    // far is taken over.
    std::size_t seen = toolkit.log().size();
    auto take_toolkit_events = [&] {
      for (; seen < toolkit.log().size(); ++seen) events.push_back(json(ui::script::to_json(toolkit.log()[seen])));
    };
    const std::shared_ptr<document::Document> doc = session.document();
    const int observer = doc->add_observer([&](const document::DocumentEvent& e) {
      const char* name = document_event_name(e.kind);
      if (!name) return;
      // formdesk's own write of the protection a dialog put back after its save.
      if (e.kind == document::DocumentEvent::Kind::saved && session.writing_restored_protection())
        name = "protection_saved";
      take_toolkit_events();
      json j{{"event", name}, {"document", utf8(doc->name())}};
      if (!e.value.empty()) j["value"] = utf8(e.value);
      events.push_back(std::move(j));
    });

    note_printing = [&](json event) {
      take_toolkit_events();
      events.push_back(std::move(event));
    };
    toolkit.clear_pending();
    toolkit.add(with_folders_beside(step.user, doc->full_name().parent_path()));
    try {
      const automation::Variant result = run_step(session, step, entry);
      if (!result.is_empty()) entry["result"] = json(variant_json(result));
    } catch (const std::exception& thrown) {
      const automation::AutomationError e = automation::error_from(thrown);
      entry["error"] = {{"number", e.number()}, {"description", utf8(e.description())}};
      ++failures;
    }
    doc->remove_observer(observer);
    note_printing = nullptr;
    take_toolkit_events();
    if (toolkit.pending()) {
      entry["unused_user_actions"] = toolkit.pending();
      toolkit.clear_pending();
    }
    try {
      session.follow_application();
    } catch (const automation::AutomationError& e) {
      entry["reopen_error"] = {{"number", e.number()}, {"description", utf8(e.description())}};
      ++failures;
    }
    // The step closed the form (the final copy does): say what the session
    // goes on with.
    if (session.document() != doc) entry["now_on"] = session.document()->full_name().string();
    entry["events"] = std::move(events);
    const document::Selection& selection = document::Application::instance().selection();
    entry["selection"] = selection.bookmark().empty() ? json(nullptr) : json(utf8(selection.bookmark()));
    log["steps"].push_back(std::move(entry));
  }
  if (session.document_is_open()) {
    log["protection"] = session.document()->protection_type();
    log["saved"] = session.document()->saved();
  }
  log["failed_steps"] = failures;
  return log;
}

}  // namespace host
