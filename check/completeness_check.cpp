#include "check/completeness_check.h"

#include "check/area_state.h"
#include "macroform/protection_steps.h"
#include "macroform/word.h"
#include "platform/ui/message.h"

namespace check {

namespace {

using macroform::word;
using text::Text;

// Reads the active document, as the form's macros do: the bookmarks through
// this Tavrin's GetBookMark. Each read finds the active document anew, so a
// form without one is an error of the check that reads it.
class FormReader : public Reader {
 public:
  explicit FormReader(core::FormObject& self) : self_(self) {}
  Text caption(const char16_t* control) override { return word().active_document()->control_caption(control); }
  bool ticked(const char16_t* checkbox) override { return word().active_document()->checkbox_value(checkbox); }
  Text bookmark_text(const char16_t* bookmark) override {
    Text name(bookmark);
    return self_.GetBookMark(name).to_text();
  }

 private:
  core::FormObject& self_;
};

void fire(const Check& check) {
  try {
    word().selection().go_to_bookmark(check.jump_target);
  } catch (const automation::AutomationError&) {
    // A missing jump target does not keep the applicant from being told.
  }
  try {
    ui::show_message(check.message);
  } catch (const automation::AutomationError&) {
    // No toolkit to show it: the answer still says the form is incomplete.
  }
}

void ignoring_errors(core::FormObject& self, void (core::FormObject::*step)()) {
  try {
    (self.*step)();
  } catch (const automation::AutomationError&) {
  }
}

}  // namespace

bool run_checks(std::span<const Check> table, core::FormObject& self) {
  FormReader reader(self);
  bool result = true;
  bool bracket_open = false;
  bool skipping = false;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Check& check = table[i];
    if (check.unprotected && !bracket_open) {
      bracket_open = true;
      skipping = !result;
      if (!skipping) ignoring_errors(self, macroform::protection_steps().unprotect);
    }
    if (!skipping) {
      const State state = check_state(check, reader);
      if (state == State::unreadable || (state == State::missing && result)) {
        fire(check);
        result = false;
      }
    }
    const bool bracket_ends = bracket_open && (i + 1 == table.size() || !table[i + 1].unprotected);
    if (bracket_ends) {
      if (!skipping) ignoring_errors(self, macroform::protection_steps().protect);
      bracket_open = false;
      skipping = false;
    }
  }
  return result;
}

}  // namespace check
