#include "check/completeness_check.h"

#include "macroform/entry_marker.h"
#include "macroform/protection_steps.h"
#include "macroform/word.h"
#include "platform/ui/message.h"

namespace check {

namespace {

using macroform::word;
using text::Text;

// Whether one item is missing. A document error is thrown.
bool missing(const Item& item, core::FormObject& self) {
  switch (item.read) {
    case Item::Read::caption: {
      const Text caption = word().active_document()->control_caption(item.name);
      switch (item.missing_when) {
        case Item::MissingWhen::marker_or_empty: return caption == macroform::entry_marker || caption.empty();
        case Item::MissingWhen::marker: return caption == macroform::entry_marker;
        case Item::MissingWhen::empty: return caption.empty();
        case Item::MissingWhen::unticked: break;
      }
      break;
    }
    case Item::Read::value: return !word().active_document()->checkbox_value(item.name);
    case Item::Read::bookmark: {
      Text name(item.name);
      return self.GetBookMark(name).to_text().empty();
    }
  }
  automation::raise(automation::error::bad_argument, "检查表中的项目无法判断：" + text::to_utf8(item.name));
}

// Every item is read, so an error in any of them is seen.
bool area_missing(const Check& check, core::FormObject& self) {
  bool any = false;
  bool all = true;
  for (const Item& item : check.items) {
    const bool m = missing(item, self);
    any = any || m;
    all = all && m;
  }
  return check.missing == Check::Missing::any ? any : all;
}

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
      bool fires;
      try {
        fires = area_missing(check, self) && result;
      } catch (const automation::AutomationError&) {
        fires = true;
      }
      if (fires) {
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
