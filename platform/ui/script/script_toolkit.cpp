#include "platform/ui/script/script_toolkit.h"

namespace ui::script {

using text::Text;
using text::TextView;

const char* kind_name(Event::Kind kind) {
  switch (kind) {
    case Event::Kind::form_shown: return "form_shown";
    case Event::Kind::form_closed: return "form_closed";
    case Event::Kind::message: return "message";
    case Event::Kind::focus: return "focus";
    case Event::Kind::action: return "action";
    case Event::Kind::folder: return "folder";
    case Event::Kind::script_error: return "script_error";
    case Event::Kind::look: return "look";
    case Event::Kind::status: return "status";
  }
  return "?";
}

nlohmann::json to_json(const Event& e) {
  nlohmann::json j;
  j["event"] = kind_name(e.kind);
  auto put = [&j](const char* key, const Text& value) {
    if (!value.empty()) j[key] = text::to_utf8(value);
  };
  put("form", e.form);
  put("control", e.control);
  put("caption", e.caption);
  put("title", e.title);
  put("text", e.text);
  put("buttons", e.buttons);
  if (e.kind == Event::Kind::folder) j["answer"] = text::to_utf8(e.answer);
  else put("answer", e.answer);
  put("how", e.how);
  if (e.kind == Event::Kind::look) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [name, value] : e.values) values[text::to_utf8(name)] = text::to_utf8(value);
    j["values"] = values;
  }
  return j;
}

std::optional<Text> Event::value_of(TextView control) const {
  for (const auto& [name, value] : values)
    if (name == control) return value;
  return std::nullopt;
}

namespace {

Text shown_value(const Control& c) {
  Text v;
  switch (c.kind()) {
    case ControlKind::label: v = static_cast<const Label&>(c).caption(); break;
    case ControlKind::text_box: v = static_cast<const TextBox&>(c).text(); break;
    case ControlKind::combo_box: v = static_cast<const ComboBox&>(c).text(); break;
    case ControlKind::list_box: v = static_cast<const ListBox&>(c).text(); break;
    case ControlKind::tick_box: v = text::number(static_cast<const TickBox&>(c).value()); break;
    case ControlKind::button: v = static_cast<const Button&>(c).caption(); break;
    case ControlKind::frame: v = static_cast<const Frame&>(c).caption(); break;
    case ControlKind::picture: break;
  }
  if (!c.visible()) return u"[hidden] " + v;
  if (!c.enabled()) return u"[disabled] " + v;
  return v;
}

}  // namespace

// Listens to a form while the script shows it: records focus moves made by
// code. Unloading needs no action here: the play loop watches the state.
class ScriptToolkit::Watcher : public FormView {
 public:
  Watcher(ScriptToolkit& kit, Form& form) : kit_(kit), form_(form), previous_(form.view()) {
    form_.set_view(this);
  }
  ~Watcher() override { form_.set_view(previous_); }
  void control_changed(Control&, Property) override {}
  void focus_changed(Control& control) override {
    Event e{Event::Kind::focus};
    e.form = form_.name();
    e.control = control.name();
    kit_.log_.push_back(std::move(e));
  }
  void form_unloaded(UnloadReason) override {}

 private:
  ScriptToolkit& kit_;
  Form& form_;
  FormView* previous_;
};

ScriptToolkit::ScriptToolkit(std::vector<Action> actions) : queue_(actions.begin(), actions.end()) {}

void ScriptToolkit::add(Action action) { queue_.push_back(std::move(action)); }

void ScriptToolkit::add(const std::vector<Action>& actions) {
  for (const Action& a : actions) queue_.push_back(a);
}

nlohmann::json ScriptToolkit::log_json() const {
  nlohmann::json out = nlohmann::json::array();
  for (const Event& e : log_) out.push_back(to_json(e));
  return out;
}

std::vector<Event> ScriptToolkit::events(Event::Kind kind) const {
  std::vector<Event> out;
  for (const Event& e : log_)
    if (e.kind == kind) out.push_back(e);
  return out;
}

std::vector<Text> ScriptToolkit::message_texts() const {
  std::vector<Text> out;
  for (const Event& e : log_)
    if (e.kind == Event::Kind::message) out.push_back(e.text);
  return out;
}

std::vector<Text> ScriptToolkit::focus_moves() const {
  std::vector<Text> out;
  for (const Event& e : log_)
    if (e.kind == Event::Kind::focus) out.push_back(e.control);
  return out;
}

Event ScriptToolkit::last_look() const {
  for (auto it = log_.rbegin(); it != log_.rend(); ++it)
    if (it->kind == Event::Kind::look) return *it;
  return Event(Event::Kind::look);
}

Text ScriptToolkit::top_form_name() const { return stack_.empty() ? Text() : stack_.back()->name(); }

void ScriptToolkit::run_modal(Form& form) { play(form); }

// A form shown without modality still gets the user's actions before the
// script goes on: the script has no second hand to act elsewhere meanwhile.
void ScriptToolkit::show_modeless(Form& form) { play(form); }

void ScriptToolkit::play(Form& form) {
  Event shown{Event::Kind::form_shown};
  shown.form = form.name();
  shown.caption = form.caption();
  log_.push_back(std::move(shown));

  stack_.push_back(&form);
  Watcher watcher(*this, form);
  bool script_ended = false;
  while (form.loaded()) {
    const bool ours = !queue_.empty() && (queue_.front().form.empty() || queue_.front().form == form.name());
    if (!ours) {
      script_ended = true;
      form.close_box();
      break;
    }
    Action action = std::move(queue_.front());
    queue_.pop_front();
    perform(form, action);
  }
  stack_.pop_back();

  Event closed{Event::Kind::form_closed};
  closed.form = form.name();
  closed.how = form.unload_reason() == UnloadReason::close_box ? u"close_box" : u"code";
  if (script_ended) closed.text = u"script ended";
  log_.push_back(std::move(closed));
}

void ScriptToolkit::record_error(const Form& form, const Action& action, TextView why) {
  Event e{Event::Kind::script_error};
  e.form = form.name();
  e.control = action.control;
  e.text = Text(why);
  log_.push_back(std::move(e));
}

namespace {

// Picks the item an action names in a list of items: by position or text.
int item_index(const std::vector<Text>& items, const Action& action) {
  if (action.index) return (*action.index >= 0 && *action.index < static_cast<int>(items.size())) ? *action.index : -2;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == action.value) return static_cast<int>(i);
  return -2;
}

}  // namespace

void ScriptToolkit::perform(Form& form, const Action& action) {
  using Kind = Action::Kind;
  if (action.kind == Kind::close) {
    Event e{Event::Kind::action};
    e.form = form.name();
    e.text = u"close";
    log_.push_back(std::move(e));
    form.close_box();
    return;
  }
  if (action.kind == Kind::look) {
    Event e{Event::Kind::look};
    e.form = form.name();
    for (const auto& c : form.controls()) e.values.emplace_back(c->name(), shown_value(*c));
    log_.push_back(std::move(e));
    return;
  }
  if (action.kind == Kind::answer || action.kind == Kind::choose_folder) {
    record_error(form, action, u"no message box or folder browser is waiting for this action");
    return;
  }

  Control* control = form.find(action.control);
  if (!control) {
    record_error(form, action, u"no such control");
    return;
  }
  if (!control->enabled() || !control->visible()) {
    record_error(form, action, u"the control is disabled or hidden");
    return;
  }

  Event done{Event::Kind::action};
  done.form = form.name();
  done.control = control->name();
  done.text = text::from_utf8(kind_name(action.kind));

  switch (action.kind) {
    case Kind::type: {
      if (control->kind() != ControlKind::text_box) return record_error(form, action, u"not a text box");
      done.text += u" " + action.value;
      log_.push_back(done);
      form.note_user_focus(control);
      static_cast<TextBox*>(control)->type_text(action.value);
      return;
    }
    case Kind::select:
    case Kind::dbl_click: {
      const std::vector<Text>* items = nullptr;
      if (control->kind() == ControlKind::combo_box) items = &static_cast<ComboBox*>(control)->items();
      if (control->kind() == ControlKind::list_box) items = &static_cast<ListBox*>(control)->items();
      if (!items || (action.kind == Kind::dbl_click && control->kind() != ControlKind::list_box))
        return record_error(form, action, u"not a list");
      const int index = item_index(*items, action);
      if (index < 0) return record_error(form, action, u"no such item: " + action.value);
      done.text += u" " + (*items)[static_cast<std::size_t>(index)];
      log_.push_back(done);
      form.note_user_focus(control);
      if (control->kind() == ControlKind::combo_box) {
        form.run_handler([&] { static_cast<ComboBox*>(control)->set_list_index(index); });
      } else if (action.kind == Kind::select) {
        form.run_handler([&] { static_cast<ListBox*>(control)->set_list_index(index); });
      } else {
        form.run_handler([&] { static_cast<ListBox*>(control)->user_double_click(index); });
      }
      return;
    }
    case Kind::tick: {
      if (control->kind() != ControlKind::tick_box) return record_error(form, action, u"not a tick box");
      auto* box = static_cast<TickBox*>(control);
      done.text += action.tick ? u" 1" : u" 0";
      log_.push_back(done);
      form.note_user_focus(control);
      if (box->is_ticked() != (action.tick == 1)) box->user_click();
      return;
    }
    case Kind::click: {
      log_.push_back(done);
      form.note_user_focus(control);
      if (control->kind() == ControlKind::button) static_cast<Button*>(control)->click();
      else if (control->kind() == ControlKind::tick_box) static_cast<TickBox*>(control)->user_click();
      else record_error(form, action, u"nothing happens when this control is clicked");
      return;
    }
    default: return;
  }
}

Answer ScriptToolkit::message_box(const Message& message) {
  Event e{Event::Kind::message};
  e.form = top_form_name();
  e.title = message.title;
  e.text = message.text;
  e.buttons = message.buttons == Buttons::ok ? u"ok" : u"yes_no";

  Answer answer = message.buttons == Buttons::ok ? Answer::ok : Answer::no;
  if (!queue_.empty() && queue_.front().kind == Action::Kind::answer) {
    const Text wanted = queue_.front().value;
    queue_.pop_front();
    const bool fits = message.buttons == Buttons::ok ? wanted == u"ok" : (wanted == u"yes" || wanted == u"no");
    if (fits) answer = wanted == u"yes" ? Answer::yes : wanted == u"no" ? Answer::no : Answer::ok;
    else e.how = u"answer " + wanted + u" does not fit the buttons";
  } else {
    e.how = u"default";
  }
  e.answer = answer == Answer::ok ? u"ok" : answer == Answer::yes ? u"yes" : u"no";
  log_.push_back(std::move(e));
  return answer;
}

std::optional<Text> ScriptToolkit::browse_folder(const Form*, TextView title, TextView) {
  Event e{Event::Kind::folder};
  e.form = top_form_name();
  e.title = Text(title);
  std::optional<Text> chosen;
  if (!queue_.empty() && queue_.front().kind == Action::Kind::choose_folder) {
    if (!queue_.front().value.empty()) chosen = queue_.front().value;
    queue_.pop_front();
  }
  e.answer = chosen.value_or(Text());
  log_.push_back(std::move(e));
  return chosen;
}

void ScriptToolkit::show_status(TextView text) {
  Event e{Event::Kind::status};
  e.text = Text(text);
  log_.push_back(std::move(e));
}

}  // namespace ui::script
