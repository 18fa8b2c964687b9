#include "host/script/form_overview.h"

#include <string>

#include "check/edition_check_tables.h"
#include "host/bindings/template_mark.h"

namespace host {

std::optional<std::vector<check::Area>> form_overview(const document::Document& doc) {
  const auto stamp = doc.custom_property(text::from_utf8(bindings::edition_property));
  if (!stamp) return std::nullopt;
  const auto table = check::check_table_of_edition(*stamp);
  if (!table) return std::nullopt;
  check::DocumentReader reader(doc);
  return check::area_states(*table, reader);
}

text::Text state_text(check::State state) {
  switch (state) {
    case check::State::filled: return u"已填写";
    case check::State::optional: return u"选填，未填写";
    case check::State::missing: return u"未填写";
    case check::State::unreadable: return u"表单中缺少此项";
  }
  return {};
}

text::Text overview_heading(const std::vector<check::Area>& areas) {
  const int missing = check::failing_areas(areas);
  if (missing == 0) return u"已全部填写";
  return u"还差 " + text::from_utf8(std::to_string(missing)) + u" 项";
}

const char* state_name(check::State state) {
  switch (state) {
    case check::State::filled: return "filled";
    case check::State::optional: return "optional";
    case check::State::missing: return "missing";
    case check::State::unreadable: return "unreadable";
  }
  return "?";
}

}  // namespace host
