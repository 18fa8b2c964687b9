#include "host/script/script.h"

#include <nlohmann/json.hpp>

#include "platform/automation/error.h"

namespace host {

namespace {

using nlohmann::json;

[[noreturn]] void refuse(const std::string& where, const std::string& what) {
  automation::raise(automation::error::bad_argument, "脚本有误（" + where + "）：" + what);
}

Text text_field(const json& object, const char* key, const std::string& where, bool required = true) {
  const auto it = object.find(key);
  if (it == object.end()) {
    if (required) refuse(where, std::string("缺少 \"") + key + "\"");
    return {};
  }
  if (!it->is_string()) refuse(where, std::string("\"") + key + "\" 应为文本");
  return text::from_utf8(it->get<std::string>());
}

ui::script::Action user_action(const json& j, const std::string& where) {
  try {
    return ui::script::action_from_json(j);
  } catch (const automation::AutomationError& e) {
    refuse(where, text::to_utf8(e.description()));
  }
}

std::vector<ui::script::Action> user_actions(const json& user, const std::string& where) {
  if (!user.is_array()) refuse(where, "\"user\" 应为数组");
  std::vector<ui::script::Action> actions;
  for (std::size_t i = 0; i < user.size(); ++i)
    actions.push_back(user_action(user[i], where + "，第 " + std::to_string(i + 1) + " 个用户操作"));
  return actions;
}

Step step(const json& j, const std::string& where) {
  if (!j.is_object()) refuse(where, "步骤应为对象");
  struct KindName {
    const char* key;
    Step::Kind kind;
  };
  static constexpr KindName kinds[] = {
      {"click", Step::Kind::click},   {"action", Step::Kind::action}, {"call", Step::Kind::call},
      {"toggle", Step::Kind::toggle}, {"fill", Step::Kind::fill},     {"save", Step::Kind::save},
      {"overview", Step::Kind::overview},
  };
  const KindName* found = nullptr;
  for (const KindName& k : kinds) {
    if (j.contains(k.key)) {
      if (found) refuse(where, std::string("一个步骤只能有一个动作：\"") + found->key + "\" 与 \"" + k.key + "\"");
      found = &k;
    }
  }
  if (!found) refuse(where, "未知的步骤，应为 click、action、call、toggle、fill、save 或 overview");
  Step s;
  s.kind = found->kind;
  if (s.kind == Step::Kind::save || s.kind == Step::Kind::overview) {
    const json& flag = j.at(found->key);
    if (!flag.is_boolean() || !flag.get<bool>()) refuse(where, std::string("\"") + found->key + "\" 应为 true");
  } else {
    s.target = text_field(j, found->key, where);
  }
  if (s.kind == Step::Kind::call) {
    s.member = text_field(j, "member", where);
    if (const auto args = j.find("args"); args != j.end()) {
      if (!args->is_array()) refuse(where, "\"args\" 应为数组");
      for (const json& a : *args) {
        if (!a.is_string()) refuse(where, "参数应为文本，如 \"int:3019\"、\"text:abc\"、\"control:NAME\"");
        s.args.push_back(a.get<std::string>());
      }
    }
  }
  if (s.kind == Step::Kind::fill) s.text = text_field(j, "text", where);
  if (const auto user = j.find("user"); user != j.end()) s.user = user_actions(*user, where);
  static const char* const known[] = {"click",    "action", "call", "toggle", "fill", "save",
                                      "overview", "member", "args", "text",   "user", "note"};
  for (const auto& [key, value] : j.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) refuse(where, "未知的字段 \"" + key + "\"");
  }
  return s;
}

}  // namespace

Script parse_script(std::string_view text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    refuse("第 " + std::to_string(e.byte) + " 个字节", "不是有效的 JSON");
  }
  if (!j.is_object() || !j.contains("steps") || !j.at("steps").is_array())
    refuse("开头", "应为带 \"steps\" 数组的对象");
  Script script;
  const json& steps = j.at("steps");
  for (std::size_t i = 0; i < steps.size(); ++i)
    script.steps.push_back(step(steps[i], "第 " + std::to_string(i + 1) + " 步"));
  return script;
}

std::vector<ui::script::Action> parse_user_actions(std::string_view text) {
  json j;
  try {
    j = json::parse(text);
  } catch (const json::parse_error& e) {
    refuse("用户操作，第 " + std::to_string(e.byte) + " 个字节", "不是有效的 JSON");
  }
  return user_actions(j, "用户操作");
}

std::vector<ui::script::Action> with_folders_beside(std::vector<ui::script::Action> user,
                                                    const std::filesystem::path& form_folder) {
  for (ui::script::Action& a : user) {
    if (a.kind != ui::script::Action::Kind::choose_folder || a.value.empty()) continue;
    const std::filesystem::path chosen(text::to_utf8(a.value));
    if (chosen.is_relative()) a.value = text::from_utf8((form_folder / chosen).lexically_normal().string());
  }
  return user;
}

}  // namespace host
