#pragma once
// Running a document's bindings: the calls of one clicked control or one
// form action, on objects of the class registry, with arguments taken from
// the document.
//
// Before anything runs, every call is checked: its class must be registered
// (and of the form's edition, which reading the part already ensures), the
// member must exist as a method that its registered interface marks
// bindable, with as many parameters as the call has arguments of fitting
// kinds (and of the source a parameter demands, such as the document's own
// path), and every control and bookmark an argument names must be in the
// document. A binding that fails a check is refused as
// a whole. Then the objects are created (fresh for each run) and the calls
// run in order; an error ends the run, and what ran before it stays done.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/bindings/bindings.h"
#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/automation/variant.h"

namespace document {
class Document;
}

namespace bindings {

// Where objects come from: the class registry, or a stand-in in tests.
class ObjectSource {
 public:
  virtual ~ObjectSource() = default;
  // The interface of the class registered under `progid`; nullopt if none.
  virtual std::optional<automation::InterfaceInfo> interface_of(TextView progid) = 0;
  virtual automation::Ref<automation::Object> create(TextView progid) = 0;
};

// automation::registered_interface / automation::create_object.
ObjectSource& registry_objects();

struct CallRecord {
  Text object;
  Text progid;
  Text member;
  std::vector<std::string> arguments;  // Variant::describe() of each argument
  automation::Variant result;
  bool skipped = false;  // not run: the previous call did not return True
};

struct RunLog {
  Text what;                      // the control or action that ran
  std::vector<CallRecord> calls;  // the calls that ran, then the one that stopped it
  bool refused = false;           // a check failed; nothing ran
  std::optional<automation::AutomationError> error;  // what ended the run early

  bool ok() const { return !error; }
  // One line per call, then the error if any (UTF-8, for formdesk script).
  std::string describe() const;
};

// The bindings part of a document; an AutomationError(invalid_bindings) when
// the document has none or it is malformed.
Bindings read_document_bindings(const document::Document& doc);

// Checks without running (the refusals of the run functions, as an
// AutomationError(invalid_bindings)).
void check_calls(const Bindings& b, const std::vector<Call>& calls, const document::Document& doc,
                 ObjectSource& source);

// The calls bound to `control`, or of the action `action_id`. A control
// without a binding is refused.
RunLog run_binding(const Bindings& b, TextView control, const std::shared_ptr<document::Document>& doc,
                   ObjectSource& source = registry_objects());
RunLog run_action(const Bindings& b, TextView action_id, const std::shared_ptr<document::Document>& doc,
                  ObjectSource& source = registry_objects());

}  // namespace bindings
