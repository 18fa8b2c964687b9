#include "host/bindings/runner.h"

#include <map>
#include <unordered_map>

#include "platform/automation/registry.h"
#include "platform/document/control_object.h"
#include "platform/document/document.h"

namespace bindings {
namespace {

using automation::AutomationError;
using automation::ParamType;
using automation::Variant;
using text::to_utf8;

[[noreturn]] void refuse(const std::string& what) { automation::raise(invalid_bindings, what); }

class RegistryObjects : public ObjectSource {
 public:
  std::optional<automation::InterfaceInfo> interface_of(TextView progid) override {
    return automation::registered_interface(progid);
  }
  automation::Ref<automation::Object> create(TextView progid) override {
    return automation::create_object(progid);
  }
};

bool is_text_kind(Argument::Kind k) {
  return k == Argument::Kind::text || k == Argument::Kind::caption || k == Argument::Kind::bookmark ||
         k == Argument::Kind::doc_fullname || k == Argument::Kind::doc_folder ||
         k == Argument::Kind::doc_name;
}

// Whether an argument of this kind can be passed for a parameter of this type.
bool fits(Argument::Kind kind, ParamType type) {
  switch (type) {
    case ParamType::variant: return true;
    case ParamType::object: return kind == Argument::Kind::control;
    case ParamType::i2:
    case ParamType::i4:
    case ParamType::dbl: return kind == Argument::Kind::integer || is_text_kind(kind);
    case ParamType::text:
    case ParamType::boolean: return kind != Argument::Kind::control;
  }
  return false;
}

// Whether the parameter's binding source allows an argument of this kind.
bool from_allowed_source(Argument::Kind kind, automation::BindingSource source) {
  switch (source) {
    case automation::BindingSource::any: return true;
    case automation::BindingSource::document_path: return kind == Argument::Kind::doc_fullname;
    case automation::BindingSource::document_name: return kind == Argument::Kind::doc_name;
  }
  return false;
}

std::string source_element(automation::BindingSource source) {
  return source == automation::BindingSource::document_path ? "<doc-fullname/>" : "<doc-name/>";
}

std::string call_name(const Call& c) { return to_utf8(c.object) + "." + to_utf8(c.member); }

// Bookmark text as GetBookMark returns it: spaces trimmed, then carriage
// returns and end-of-cell marks removed.
Text bookmark_value(const document::Document& doc, const Text& name) {
  Text t = text::trim(doc.bookmark_text(name));
  t = text::remove_all(t, Text(1, text::cr));
  return text::remove_all(t, Text(1, text::cell_end));
}

Variant argument_value(const Argument& a, const std::shared_ptr<document::Document>& doc) {
  switch (a.kind) {
    case Argument::Kind::integer: return Variant(a.number);
    case Argument::Kind::text: return Variant(a.value);
    case Argument::Kind::control: return Variant(document::control_object(doc, a.value));
    case Argument::Kind::caption: return Variant(doc->control_caption(a.value));
    case Argument::Kind::bookmark: return Variant(bookmark_value(*doc, a.value));
    case Argument::Kind::doc_fullname: return Variant(text::from_utf8(doc->full_name().string()));
    case Argument::Kind::doc_folder: return Variant(doc->folder());
    case Argument::Kind::doc_name: return Variant(doc->name());
  }
  return Variant();
}

RunLog run_calls(const Bindings& b, const Text& what, const std::vector<Call>& calls,
                 const std::shared_ptr<document::Document>& doc, ObjectSource& source) {
  RunLog log;
  log.what = what;
  try {
    check_calls(b, calls, *doc, source);
  } catch (const AutomationError& e) {
    log.refused = true;
    log.error = e;
    return log;
  }
  try {
    // One object per declared id, created fresh for this run.
    std::unordered_map<Text, automation::Ref<automation::Object>> objects;
    auto object_for = [&](const Text& id) {
      auto it = objects.find(id);
      if (it == objects.end()) it = objects.emplace(id, source.create(b.find_object(id)->progid)).first;
      return it->second;
    };
    for (auto& call : calls) object_for(call.object);

    for (auto& call : calls) {
      CallRecord record{call.object, b.find_object(call.object)->progid, call.member, {}, {}, false};
      if (call.only_if_previous) {
        const Variant& previous = log.calls.back().result;
        if (previous.type() != Variant::Type::boolean || !previous.to_bool()) {
          record.skipped = true;
          log.calls.push_back(std::move(record));
          break;
        }
      }
      std::vector<Variant> args;
      for (auto& a : call.args) {
        args.push_back(argument_value(a, doc));
        record.arguments.push_back(args.back().describe());
      }
      log.calls.push_back(record);
      log.calls.back().result = object_for(call.object)->call(call.member, args);
    }
  } catch (const std::exception& e) {
    // Nothing but AutomationError should cross a member; if something does
    // (a failed allocation), the host still gets an error to show rather
    // than an abort.
    log.error = automation::error_from(e);
  }
  return log;
}

}  // namespace

ObjectSource& registry_objects() {
  static RegistryObjects objects;
  return objects;
}

Bindings read_document_bindings(const document::Document& doc) {
  std::string part = doc.custom_part(std::string(part_name));
  if (part.empty()) automation::raise(invalid_bindings, "文档中没有绑定定义（" + std::string(part_name) + "）");
  return read_bindings(part);
}

void check_calls(const Bindings& b, const std::vector<Call>& calls, const document::Document& doc,
                 ObjectSource& source) {
  // Each class's interface is read once per check (from the registry's files).
  std::map<Text, std::optional<automation::InterfaceInfo>> interfaces;
  auto interface_of = [&](const Text& progid) -> const std::optional<automation::InterfaceInfo>& {
    auto it = interfaces.find(progid);
    if (it == interfaces.end()) it = interfaces.emplace(progid, source.interface_of(progid)).first;
    return it->second;
  };
  for (auto& call : calls) {
    const ObjectDecl* decl = b.find_object(call.object);
    if (!decl) refuse(call_name(call) + "：对象 " + to_utf8(call.object) + " 没有声明");
    const auto& iface = interface_of(decl->progid);
    if (!iface) refuse(call_name(call) + "：类 " + to_utf8(decl->progid) + " 没有注册");
    const automation::Member* member = iface->find(call.member);
    if (!member || !(member->kinds & automation::invoke_method))
      refuse(call_name(call) + "：类 " + to_utf8(decl->progid) + " 没有方法 " + to_utf8(call.member));
    if (!member->bindable)
      refuse(call_name(call) + "：表单的绑定不能调用 " + to_utf8(decl->progid) + "." + to_utf8(member->name));
    if (member->params.size() != call.args.size())
      refuse(call_name(call) + "：需要 " + std::to_string(member->params.size()) + " 个参数，绑定给了 " +
             std::to_string(call.args.size()) + " 个");
    for (std::size_t i = 0; i < call.args.size(); ++i) {
      const Argument& a = call.args[i];
      if (!fits(a.kind, member->params[i].type))
        refuse(call_name(call) + "：第 " + std::to_string(i + 1) + " 个参数（" +
               to_utf8(member->params[i].name) + "）的类型不符");
      if (!from_allowed_source(a.kind, member->params[i].binding_source))
        refuse(call_name(call) + "：第 " + std::to_string(i + 1) + " 个参数（" +
               to_utf8(member->params[i].name) + "）只能是 " + source_element(member->params[i].binding_source));
      if ((a.kind == Argument::Kind::control || a.kind == Argument::Kind::caption) &&
          !doc.has_control(a.value))
        refuse(call_name(call) + "：文档中没有控件 " + to_utf8(a.value));
      if (a.kind == Argument::Kind::bookmark && !doc.has_bookmark(a.value))
        refuse(call_name(call) + "：文档中没有书签 " + to_utf8(a.value));
    }
  }
}

RunLog run_binding(const Bindings& b, TextView control, const std::shared_ptr<document::Document>& doc,
                   ObjectSource& source) {
  const Binding* binding = b.find_binding(control);
  if (!binding) {
    RunLog log;
    log.what = Text(control);
    log.refused = true;
    log.error = AutomationError(invalid_bindings, u"控件 " + Text(control) + u" 没有绑定");
    return log;
  }
  return run_calls(b, binding->control, binding->calls, doc, source);
}

RunLog run_action(const Bindings& b, TextView action_id, const std::shared_ptr<document::Document>& doc,
                  ObjectSource& source) {
  const Action* action = b.find_action(action_id);
  if (!action) {
    RunLog log;
    log.what = Text(action_id);
    log.refused = true;
    log.error = AutomationError(invalid_bindings, u"没有操作 " + Text(action_id));
    return log;
  }
  return run_calls(b, action->id, action->calls, doc, source);
}

std::string RunLog::describe() const {
  std::string out;
  for (auto& c : calls) {
    out += to_utf8(c.progid) + "." + to_utf8(c.member) + "(";
    for (std::size_t i = 0; i < c.arguments.size(); ++i) out += (i ? ", " : "") + c.arguments[i];
    out += ")";
    if (c.skipped)
      out += " skipped: the previous call did not return True";
    else if (!c.result.is_empty())
      out += " -> " + c.result.describe();
    out += "\n";
  }
  if (error) {
    out += refused ? "refused: " : "error ";
    if (!refused) out += std::to_string(error->number()) + ": ";
    out += to_utf8(error->description()) + "\n";
  }
  return out;
}

}  // namespace bindings
