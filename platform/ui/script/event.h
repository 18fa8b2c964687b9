#pragma once
// What the scripted user saw and did, one entry per happening, in order.

#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/text/text.h"

namespace ui::script {

struct Event {
  enum class Kind {
    form_shown,    // form, caption
    form_closed,   // form, how: "code" or "close_box"; text "script ended" when the script closed it
    message,       // form (on top, may be empty), title, text, buttons "ok"/"yes_no", answer
    focus,         // form, control: code moved the focus
    action,        // form, control, text: what the user did
    folder,        // title, answer: the folder chosen, empty when cancelled
    script_error,  // form, control, text: an action that could not be done (skipped)
    look,          // form, values: what each control shows (see shown_value)
    status,        // text: a note in the status line
  };

  explicit Event(Kind k) : kind(k) {}

  Kind kind;
  text::Text form;
  text::Text control;
  text::Text caption;
  text::Text title;
  text::Text text;
  text::Text buttons;
  text::Text answer;
  text::Text how;
  std::vector<std::pair<text::Text, text::Text>> values;  // control name, what it shows

  // The value recorded for one control in a look; nothing when absent.
  std::optional<text::Text> value_of(text::TextView control) const;
};

const char* kind_name(Event::Kind kind);
nlohmann::json to_json(const Event& event);

}  // namespace ui::script
