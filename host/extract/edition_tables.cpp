#include "host/extract/edition_tables.h"

#include <algorithm>

#include "editions/general/conversion_table.h"
#include "editions/special/conversion_table.h"

namespace host::extract {

std::span<const EditionTable> edition_tables() {
  static const EditionTable tables[] = {
      {"special", u"Brenlow.Tavrin", finalcopy::special::conversion_table},
      {"general", u"Quendal.Tavrin", finalcopy::general::conversion_table},
  };
  return tables;
}

const EditionTable* edition_table(text::TextView stamp) {
  for (const EditionTable& t : edition_tables())
    if (text::to_utf8(stamp) == t.edition) return &t;
  return nullptr;
}

bool is_value_step(const finalcopy::ConversionStep& step) {
  using Kind = finalcopy::ConversionStep::Kind;
  return step.kind == Kind::copy || step.kind == Kind::mark || step.kind == Kind::rewrite;
}

std::string column_name(const finalcopy::ConversionStep& step) {
  return text::to_utf8(step.bookmark) + " " + text::to_utf8(step.caption);
}

const std::vector<std::string>& value_columns() {
  static const std::vector<std::string> columns = [] {
    std::vector<std::string> out;
    for (const EditionTable& t : edition_tables())
      for (const finalcopy::ConversionStep& step : t.steps) {
        if (!is_value_step(step)) continue;
        std::string name = column_name(step);
        if (std::find(out.begin(), out.end(), name) == out.end()) out.push_back(std::move(name));
      }
    return out;
  }();
  return columns;
}

}  // namespace host::extract
