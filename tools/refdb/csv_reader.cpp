#include "tools/refdb/csv_reader.h"

#include <fstream>
#include <sstream>

namespace refdb_tool {

namespace {

[[noreturn]] void fail(const std::string& name, std::size_t line, const std::string& what) {
  throw CsvError(name + ":" + std::to_string(line) + ": " + what);
}

}  // namespace

std::vector<CsvRecord> read_csv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CsvError(path + ": cannot be read");
  std::ostringstream content;
  content << in.rdbuf();
  return parse_csv(content.str(), path);
}

std::vector<CsvRecord> parse_csv(const std::string& content, const std::string& name) {
  std::vector<CsvRecord> records;
  std::size_t i = content.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  std::size_t line = 1;
  const std::size_t n = content.size();
  while (i < n) {
    CsvRecord record;
    record.line = line;
    std::string field;
    bool record_done = false;
    while (!record_done) {
      if (i < n && content[i] == '"') {
        // Quoted field: up to the closing quote, "" standing for one quote.
        const std::size_t opened_at = line;
        ++i;
        for (;;) {
          if (i >= n) fail(name, opened_at, "quoted field is not closed");
          const char c = content[i];
          if (c == '"') {
            if (i + 1 < n && content[i + 1] == '"') {
              field.push_back('"');
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          if (c == '\n') ++line;
          field.push_back(c);
          ++i;
        }
        if (i < n && content[i] != ',' && content[i] != '\n' && !(content[i] == '\r' && i + 1 < n && content[i + 1] == '\n'))
          fail(name, line, "text after the closing quote of a field");
      } else {
        while (i < n && content[i] != ',' && content[i] != '\n') {
          if (content[i] == '"') fail(name, line, "quote inside an unquoted field");
          if (content[i] == '\r' && (i + 1 >= n || content[i + 1] == '\n')) {
            ++i;
            continue;
          }
          field.push_back(content[i++]);
        }
      }
      if (i < n && content[i] == '\r') ++i;
      record.fields.push_back(std::move(field));
      field.clear();
      if (i >= n) {
        record_done = true;
      } else if (content[i] == ',') {
        ++i;
      } else {  // '\n'
        ++i;
        ++line;
        record_done = true;
      }
    }
    if (record.fields.size() == 1 && record.fields[0].empty()) fail(name, record.line, "empty line");
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace refdb_tool
