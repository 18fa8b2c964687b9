#pragma once
// One step of the scripted user: what a person at the keyboard would do.
//
// JSON form (what `formdesk script` reads), one object per action:
//   {"do":"type",   "control":"txtJJZZ_PZDW", "text":"某基金委"}
//   {"do":"select", "control":"Combo1", "item":"2003"}       (or "index":0)
//   {"do":"tick",   "control":"Check_4003", "value":1}
//   {"do":"click",  "control":"btnAdd"}
//   {"do":"dbl_click", "control":"ListBox1", "item":"12 : 汉族"}
//   {"do":"answer", "answer":"yes"}                          (yes, no, ok)
//   {"do":"close"}                                           (the close box)
//   {"do":"choose_folder", "path":"/home/a"}                 (no path: cancel)
//   {"do":"look"}        records what every control of the form shows
// Any action may name the form it is meant for ("form":"JJZZ"); an action
// for another form ends the turn of the form on top (see ScriptToolkit).

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/text/text.h"

namespace ui::script {

struct Action {
  enum class Kind { type, select, tick, click, dbl_click, answer, close, choose_folder, look };

  Kind kind = Kind::click;
  text::Text form;     // empty: whichever form is on top
  text::Text control;  // type, select, tick, click, dbl_click
  text::Text value;    // typed text, item, answer, folder
  std::optional<int> index;  // select / dbl_click by position
  int tick = 1;              // tick: the value wanted (0 or 1)

  static Action type(text::TextView control, text::TextView text);
  static Action select(text::TextView control, text::TextView item);
  static Action select_index(text::TextView control, int index);
  static Action set_tick(text::TextView control, int value);
  static Action click(text::TextView control);
  static Action dbl_click(text::TextView control, text::TextView item);
  static Action answer_yes();
  static Action answer_no();
  static Action answer_ok();
  static Action close();
  static Action choose_folder(text::TextView path);
  static Action cancel_folder();
  static Action look();

  // The same action meant for one form only.
  Action& on(text::TextView form_name) {
    form = text::Text(form_name);
    return *this;
  }
};

const char* kind_name(Action::Kind kind);
nlohmann::json to_json(const Action& action);
// Raises automation::AutomationError (bad_argument) naming what is wrong.
Action action_from_json(const nlohmann::json& json);

}  // namespace ui::script
