#include "host/extract/row_formats.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

namespace host::extract {

namespace {

using json = nlohmann::ordered_json;  // keys in column order

const char* const leading_columns[] = {"file", "edition", "completion_code_present", "completion_code_right",
                                       "protection_as_expected"};
constexpr const char* error_column = "error";

// A field as CSV writes it: quoted when it holds a separator, a quote or a
// line end. A text a spreadsheet would take for a formula (=, +, -, @, a
// tab or a carriage return first) gets a leading apostrophe, so that
// opening the file never runs what an applicant typed.
std::string csv_field(const std::string& value) {
  std::string v = value;
  if (!v.empty() && std::string_view("=+-@\t\r").find(v.front()) != std::string_view::npos) v.insert(0, "'");
  if (v.find_first_of(",\"\r\n") == std::string::npos) return v;
  std::string quoted = "\"";
  for (char c : v) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

const char* boolean(bool b) { return b ? "true" : "false"; }

// For each value step of `edition`, in order, the index of its column.
const std::vector<std::size_t>& column_indexes(const EditionTable& edition) {
  static const auto indexes = [] {
    std::map<const EditionTable*, std::vector<std::size_t>> out;
    const auto& columns = value_columns();
    for (const EditionTable& t : edition_tables())
      for (const finalcopy::ConversionStep& step : t.steps)
        if (is_value_step(step))
          out[&t].push_back(static_cast<std::size_t>(
              std::find(columns.begin(), columns.end(), column_name(step)) - columns.begin()));
    return out;
  }();
  return indexes.at(&edition);
}

// Each value column's value in `row`, nullptr where its edition has none.
std::vector<const text::Text*> values_by_column(const ApplicationRow& row) {
  std::vector<const text::Text*> out(value_columns().size(), nullptr);
  if (!row.edition) return out;
  const auto& indexes = column_indexes(*row.edition);
  for (std::size_t i = 0; i < row.values.size() && i < indexes.size(); ++i) out[indexes[i]] = &row.values[i];
  return out;
}

}  // namespace

std::string header_line(Format format) {
  if (format != Format::csv) return {};
  std::string line;
  for (const char* c : leading_columns) line += std::string(c) + ",";
  for (const std::string& c : value_columns()) line += csv_field(c) + ",";
  return line + error_column + "\r\n";
}

std::string row_line(Format format, const ApplicationRow& row) {
  const auto values = values_by_column(row);
  const bool form = row.edition != nullptr;
  if (format == Format::csv) {
    std::string line = csv_field(row.file.string()) + ",";
    if (form) {
      line += std::string(row.edition->edition) + "," + boolean(row.completion_code_present) + "," +
              boolean(row.completion_code_right) + "," + boolean(row.protection_as_expected) + ",";
    } else {
      line += ",,,,";
    }
    for (const text::Text* v : values) line += (v ? csv_field(text::to_utf8(*v)) : std::string()) + ",";
    return line + csv_field(row.error) + "\r\n";
  }
  json j = json::object();
  j["file"] = row.file.string();
  j["edition"] = form ? json(row.edition->edition) : json(nullptr);
  j["completion_code_present"] = form ? json(row.completion_code_present) : json(nullptr);
  j["completion_code_right"] = form ? json(row.completion_code_right) : json(nullptr);
  j["protection_as_expected"] = form ? json(row.protection_as_expected) : json(nullptr);
  const auto& columns = value_columns();
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (values[i]) j[columns[i]] = text::to_utf8(*values[i]);
  j[error_column] = row.error.empty() ? json(nullptr) : json(row.error);
  return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace host::extract
