#pragma once
// What the completeness check finds in each area of the form, found without
// doing anything: no message, no jump, no change of protection. Check_data
// (completeness_check.h) fires on what check_state finds, so it and the
// window's overview (every area at once) always agree.

#include <span>
#include <vector>

#include "check/check_table.h"
#include "platform/document/document.h"
#include "platform/text/text.h"

namespace check {

// How a check reads the form. A control or bookmark the form lacks is an
// AutomationError.
class Reader {
 public:
  virtual ~Reader() = default;
  virtual text::Text caption(const char16_t* control) = 0;
  virtual bool ticked(const char16_t* checkbox) = 0;
  // As Tavrin.GetBookMark returns it (bookmark_as_read.h).
  virtual text::Text bookmark_text(const char16_t* bookmark) = 0;
};

// Reads one document as it stands, whatever its protection.
class DocumentReader : public Reader {
 public:
  explicit DocumentReader(const document::Document& doc) : doc_(doc) {}
  text::Text caption(const char16_t* control) override;
  bool ticked(const char16_t* checkbox) override;
  text::Text bookmark_text(const char16_t* bookmark) override;

 private:
  const document::Document& doc_;
};

// Worst last: an area of several checks is in the worst state of its checks.
enum class State {
  optional,    // passes with nothing entered: its check lets it stay empty
  filled,      // passes, and holds what was entered
  missing,     // fails: Check_data reports it when no area before it fails
  unreadable,  // a control or bookmark it reads is not in the form: reported
               // whatever came before
};
inline bool fails(State s) { return s == State::missing || s == State::unreadable; }

// Never throws an AutomationError: one raised while reading is `unreadable`.
State check_state(const Check& check, Reader& reader);

struct Area {
  const char16_t* name;
  const char16_t* jump_target;  // its first check's
  State state;
};
// Every area of the table in order; consecutive checks of one area are one.
std::vector<Area> area_states(std::span<const Check> table, Reader& reader);
int failing_areas(const std::vector<Area>& areas);

}  // namespace check
