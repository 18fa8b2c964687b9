#include "platform/ui/script/action.h"

#include "platform/automation/error.h"

namespace ui::script {

namespace {

Action make(Action::Kind kind, text::TextView control, text::TextView value) {
  Action a;
  a.kind = kind;
  a.control = text::Text(control);
  a.value = text::Text(value);
  return a;
}

struct KindName {
  Action::Kind kind;
  const char* name;
};
constexpr KindName kind_names[] = {
    {Action::Kind::type, "type"},       {Action::Kind::select, "select"},
    {Action::Kind::tick, "tick"},       {Action::Kind::click, "click"},
    {Action::Kind::dbl_click, "dbl_click"}, {Action::Kind::answer, "answer"},
    {Action::Kind::close, "close"},     {Action::Kind::choose_folder, "choose_folder"},
    {Action::Kind::look, "look"},
};

[[noreturn]] void bad(const std::string& what) {
  automation::raise(automation::error::bad_argument, "脚本动作无效: " + what);
}

text::Text text_field(const nlohmann::json& j, const char* key, bool required) {
  auto it = j.find(key);
  if (it == j.end()) {
    if (required) bad(std::string("缺少 \"") + key + "\": " + j.dump());
    return {};
  }
  if (!it->is_string()) bad(std::string("\"") + key + "\" 应为文本: " + j.dump());
  return text::from_utf8(it->get<std::string>());
}

}  // namespace

Action Action::type(text::TextView control, text::TextView text) { return make(Kind::type, control, text); }
Action Action::select(text::TextView control, text::TextView item) { return make(Kind::select, control, item); }
Action Action::select_index(text::TextView control, int index) {
  Action a = make(Kind::select, control, {});
  a.index = index;
  return a;
}
Action Action::set_tick(text::TextView control, int value) {
  Action a = make(Kind::tick, control, {});
  a.tick = value;
  return a;
}
Action Action::click(text::TextView control) { return make(Kind::click, control, {}); }
Action Action::dbl_click(text::TextView control, text::TextView item) {
  return make(Kind::dbl_click, control, item);
}
Action Action::answer_yes() { return make(Kind::answer, {}, u"yes"); }
Action Action::answer_no() { return make(Kind::answer, {}, u"no"); }
Action Action::answer_ok() { return make(Kind::answer, {}, u"ok"); }
Action Action::close() { return make(Kind::close, {}, {}); }
Action Action::choose_folder(text::TextView path) { return make(Kind::choose_folder, {}, path); }
Action Action::cancel_folder() { return make(Kind::choose_folder, {}, {}); }
Action Action::look() { return make(Kind::look, {}, {}); }

const char* kind_name(Action::Kind kind) {
  for (const KindName& k : kind_names)
    if (k.kind == kind) return k.name;
  return "?";
}

nlohmann::json to_json(const Action& a) {
  nlohmann::json j;
  j["do"] = kind_name(a.kind);
  if (!a.form.empty()) j["form"] = text::to_utf8(a.form);
  if (!a.control.empty()) j["control"] = text::to_utf8(a.control);
  switch (a.kind) {
    case Action::Kind::type: j["text"] = text::to_utf8(a.value); break;
    case Action::Kind::select:
    case Action::Kind::dbl_click:
      if (a.index) j["index"] = *a.index;
      else j["item"] = text::to_utf8(a.value);
      break;
    case Action::Kind::tick: j["value"] = a.tick; break;
    case Action::Kind::answer: j["answer"] = text::to_utf8(a.value); break;
    case Action::Kind::choose_folder:
      if (!a.value.empty()) j["path"] = text::to_utf8(a.value);
      break;
    default: break;
  }
  return j;
}

Action action_from_json(const nlohmann::json& j) {
  if (!j.is_object()) bad("应为对象: " + j.dump());
  const std::string verb = text::to_utf8(text_field(j, "do", true));
  const KindName* found = nullptr;
  for (const KindName& k : kind_names)
    if (verb == k.name) found = &k;
  if (!found) bad("未知的动作 \"" + verb + "\"");

  Action a;
  a.kind = found->kind;
  a.form = text_field(j, "form", false);
  const bool needs_control = a.kind == Action::Kind::type || a.kind == Action::Kind::select ||
                             a.kind == Action::Kind::tick || a.kind == Action::Kind::click ||
                             a.kind == Action::Kind::dbl_click;
  if (needs_control) a.control = text_field(j, "control", true);
  switch (a.kind) {
    case Action::Kind::type: a.value = text_field(j, "text", true); break;
    case Action::Kind::select:
    case Action::Kind::dbl_click:
      if (auto it = j.find("index"); it != j.end()) {
        if (!it->is_number_integer()) bad("\"index\" 应为整数: " + j.dump());
        a.index = it->get<int>();
      } else {
        a.value = text_field(j, "item", true);
      }
      break;
    case Action::Kind::tick:
      if (auto it = j.find("value"); it != j.end()) {
        if (!it->is_number_integer() || (it->get<int>() != 0 && it->get<int>() != 1))
          bad("\"value\" 应为 0 或 1: " + j.dump());
        a.tick = it->get<int>();
      }
      break;
    case Action::Kind::answer: {
      a.value = text_field(j, "answer", true);
      if (a.value != u"yes" && a.value != u"no" && a.value != u"ok")
        bad("\"answer\" 应为 yes、no 或 ok: " + j.dump());
      break;
    }
    case Action::Kind::choose_folder: a.value = text_field(j, "path", false); break;
    default: break;
  }
  return a;
}

}  // namespace ui::script
