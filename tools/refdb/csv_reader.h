#pragma once
// Reads a CSV file as RFC 4180 has it: comma-separated fields, a field in
// double quotes may hold commas, quotes ("") and line breaks. Malformed input
// is an error naming the file and the line.

#include <stdexcept>
#include <string>
#include <vector>

namespace refdb_tool {

struct CsvRecord {
  std::size_t line = 0;  // where the record starts, 1-based
  std::vector<std::string> fields;
};

class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Every record of `path`, the header included. A UTF-8 byte order mark and
// CR before LF are accepted; an empty last line is not a record.
std::vector<CsvRecord> read_csv(const std::string& path);

// The same over text already in memory; `name` is used in messages.
std::vector<CsvRecord> parse_csv(const std::string& content, const std::string& name);

}  // namespace refdb_tool
