#pragma once
// A toolkit that plays the user from a list of actions and records
// everything that is shown. Used by every dialog test and by
// `formdesk script`.
//
// Forms: when a form is shown, actions are taken from the front of the
// queue and done on it until it unloads. When the queue runs out, or the
// next action names another form, while the form is still open, the form
// is closed with its close box (recorded with "script ended"), so a script
// never hangs. A form shown on top of another (the picker) takes the
// actions first; the one below continues when it has gone.
//
// Message boxes: answered by the next action when it is an answer. An OK
// box with no answer waiting is answered OK; a Yes/No box with no answer
// waiting is answered No (recorded as such).
//
// Folder browser: the next action when it is choose_folder, else cancelled.
//
// Status notes are recorded as they come.
//
// A look records what each control shows: a label its caption, a text box
// its text, a list the selected item's text, a tick box its value, a button
// its caption; a control that is disabled or hidden is marked so
// ("[disabled] ...", "[hidden] ...").

#include <deque>
#include <vector>

#include "platform/ui/script/action.h"
#include "platform/ui/script/event.h"
#include "platform/ui/toolkit.h"

namespace ui::script {

class ScriptToolkit : public Toolkit {
 public:
  ScriptToolkit() = default;
  explicit ScriptToolkit(std::vector<Action> actions);

  void add(Action action);
  void add(const std::vector<Action>& actions);
  std::size_t pending() const { return queue_.size(); }
  void clear_pending() { queue_.clear(); }

  const std::vector<Event>& log() const { return log_; }
  void clear_log() { log_.clear(); }
  nlohmann::json log_json() const;

  // Views of the log for assertions.
  std::vector<Event> events(Event::Kind kind) const;
  std::vector<text::Text> message_texts() const;
  std::vector<text::Text> focus_moves() const;  // control names, in order
  // The last look recorded (an empty look when there was none).
  Event last_look() const;

  // Toolkit
  void run_modal(Form& form) override;
  void show_modeless(Form& form) override;
  Answer message_box(const Message& message) override;
  std::optional<text::Text> browse_folder(const Form* owner, text::TextView title, text::TextView start) override;
  void show_status(text::TextView text) override;

 private:
  class Watcher;
  void play(Form& form);
  void perform(Form& form, const Action& action);
  void record_error(const Form& form, const Action& action, text::TextView why);
  text::Text top_form_name() const;

  std::deque<Action> queue_;
  std::vector<Event> log_;
  std::vector<Form*> stack_;
};

}  // namespace ui::script
