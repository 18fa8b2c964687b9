#pragma once
// The completeness check's table: the areas of the form in the order they
// are checked, each with what it reads, when it counts as missing, where the
// selection goes and what the applicant is told. Each edition lists its own
// (editions/<folder>/check_table.h); Check_data reports the first missing
// area, the window's overview shows them all (area_state.h).

#include <initializer_list>
#include <span>
#include <vector>

namespace check {

// One thing a check reads, and when that thing counts as missing.
struct Item {
  enum class Read {
    caption,   // a document label's Caption
    value,     // a document check box's Value
    bookmark,  // a bookmark's text as Tavrin.GetBookMark returns it
  };
  enum class MissingWhen {
    marker_or_empty,  // the caption is the entry marker or empty
    marker,           // the caption is the entry marker (empty passes)
    empty,            // the caption or the text is empty
    unticked,         // the Value is False
  };
  Read read;
  const char16_t* name;
  MissingWhen missing_when;
};

struct Check {
  // The area as the overview names it. Consecutive checks of one area (the
  // recruitment type's boxes and labels) carry the same name.
  const char16_t* area;
  // The area is missing when any of its items is missing, or only when all
  // of them are (the pairs of check boxes, the two unit labels).
  enum class Missing { any, all };

  std::vector<Item> items;
  Missing missing = Missing::any;
  const char16_t* jump_target;  // "WP_1", or the tested bookmark itself
  const char16_t* message;
  // Read with the document unprotected: a run of such checks is bracketed
  // by one unprotect before it and one protect after it.
  bool unprotected = false;
};

// Shorthands for the tables.
inline Item caption(const char16_t* name, Item::MissingWhen when = Item::MissingWhen::marker_or_empty) {
  return {Item::Read::caption, name, when};
}
inline Item ticked(const char16_t* name) { return {Item::Read::value, name, Item::MissingWhen::unticked}; }
inline Item bookmark_text(const char16_t* name) { return {Item::Read::bookmark, name, Item::MissingWhen::empty}; }

// This edition's checks, in order (editions/<folder>/check_table.cpp).
// The host reads both editions' tables from their headers (edition_check_tables.h).
std::span<const Check> check_table();

}  // namespace check
