#pragma once
// What formdesk extract reads from a form of each edition: the edition's
// final-copy conversion table (editions/<folder>/conversion_table.h), the
// automation class that knows its completion code, and the columns its
// values go under.

#include <span>
#include <string>
#include <vector>

#include "finalcopy/conversion_steps.h"
#include "platform/text/text.h"

namespace host::extract {

struct EditionTable {
  const char* edition;   // as the form's edition stamp says: "special", "general"
  const char16_t* progid;  // the Tavrin class whose Set_SBM gives the completion code
  std::span<const finalcopy::ConversionStep> steps;
};

// Both editions, special first.
std::span<const EditionTable> edition_tables();
// The table of the edition a form's stamp names; nullptr for another stamp.
const EditionTable* edition_table(text::TextView stamp);

// A step whose value is the applicant's (copy, mark, rewrite); the
// completion code and the macro warning are not.
bool is_value_step(const finalcopy::ConversionStep& step);

// The stable name of a value's column: its bookmark and caption,
// "S_1001 申请者".
std::string column_name(const finalcopy::ConversionStep& step);

// Every value column of both editions, in table order, special first; a
// bookmark both editions give the same caption is one column.
const std::vector<std::string>& value_columns();

}  // namespace host::extract
