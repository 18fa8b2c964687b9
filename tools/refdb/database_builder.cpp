#include "tools/refdb/database_builder.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "platform/automation/error.h"
#include "platform/data/sqlcipher_session.h"
#include "refdb/reference_tables.h"
#include "tools/refdb/csv_reader.h"

namespace refdb_tool {

namespace {

using automation::Variant;
namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& file, std::size_t line, const std::string& what) {
  throw std::runtime_error(file + ":" + std::to_string(line) + ": " + what);
}

bool is_integer(const std::string& s) {
  std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  if (i >= s.size() || s.size() - i > 9) return false;  // fits a 32-bit code
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

std::string column_list(const refdb::TableDef& t, bool with_types) {
  std::string out;
  for (std::size_t c = 0; c < t.column_count; ++c) {
    if (c) out += ", ";
    out += t.columns[c].name;
    if (with_types) {
      out += t.columns[c].type == refdb::integer ? " INTEGER" : " TEXT";
      if (!t.columns[c].collation.empty()) out += " COLLATE " + std::string(t.columns[c].collation);
      if (c == 0) out += " PRIMARY KEY NOT NULL";
    }
  }
  return out;
}

void load_table(data::SqlCipherSession& db, const refdb::TableDef& t, const std::string& file) {
  const auto records = read_csv(file);
  if (records.empty()) fail(file, 1, "the header line is missing");
  std::vector<std::string> expected;
  for (std::size_t c = 0; c < t.column_count; ++c) expected.emplace_back(t.columns[c].name);
  if (records[0].fields != expected) fail(file, 1, "the header must be " + column_list(t, false));

  db.run(text::from_utf8("CREATE TABLE " + std::string(t.name) + " (" + column_list(t, true) + ")"), {});
  std::string placeholders;
  for (std::size_t c = 0; c < t.column_count; ++c) placeholders += c ? ",?" : "?";
  const text::Text insert =
      text::from_utf8("INSERT INTO " + std::string(t.name) + " VALUES (" + placeholders + ")");

  std::set<std::string> codes;
  for (std::size_t r = 1; r < records.size(); ++r) {
    const CsvRecord& rec = records[r];
    if (rec.fields.size() != t.column_count)
      fail(file, rec.line, std::to_string(rec.fields.size()) + " fields, expected " + std::to_string(t.column_count));
    std::vector<Variant> values;
    for (std::size_t c = 0; c < t.column_count; ++c) {
      const std::string& v = rec.fields[c];
      const std::string column(t.columns[c].name);
      if (c == 0 && v.empty()) fail(file, rec.line, "the code " + column + " is empty");
      if (t.columns[c].type == refdb::text) {
        values.push_back(Variant(text::from_utf8(v)));
      } else if (v.empty()) {
        values.push_back(Variant::null());
      } else if (is_integer(v)) {
        values.push_back(Variant(static_cast<std::int32_t>(std::stol(v))));
      } else {
        fail(file, rec.line, column + " '" + v + "' is not a whole number");
      }
    }
    // Codes are unique as the database compares them (07 and 7 are one number).
    if (!codes.insert(text::to_utf8(values[0].to_text())).second)
      fail(file, rec.line, "the code " + std::string(t.columns[0].name) + " '" + rec.fields[0] + "' appears twice");
    db.run(insert, values);
  }
  for (std::string_view index : t.indexes) {
    if (index.empty()) continue;
    std::string name = "IX_" + std::string(t.name) + "_" + std::string(index);
    for (char& ch : name)
      if (ch == ',') ch = '_';
    db.run(text::from_utf8("CREATE INDEX " + name + " ON " + std::string(t.name) + " (" + std::string(index) + ")"),
           {});
  }
}

// Builds into a file beside `out` and renames it into place when `fill` succeeded.
template <class Fill>
void write_database(const std::string& key, const std::string& out, Fill fill) {
  const fs::path target(out);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  const fs::path partial = target.string() + ".partial";
  fs::remove(partial);
  try {
    {
      data::SqlCipherSession db(text::from_utf8(partial.string()), text::from_utf8(key),
                                data::SqlCipherSession::Mode::create_new);
      db.run(u"BEGIN", {});
      fill(db);
      db.run(u"COMMIT", {});
    }
    fs::rename(partial, target);
  } catch (const automation::AutomationError& e) {
    fs::remove(partial);
    throw std::runtime_error(out + ": " + e.what());
  } catch (...) {
    fs::remove(partial);
    throw;
  }
}

}  // namespace

void build_reference_database(const std::string& seed_dir, const std::string& key, const std::string& out) {
  write_database(key, out, [&](data::SqlCipherSession& db) {
    for (const refdb::TableDef& t : refdb::reference_tables)
      load_table(db, t, (fs::path(seed_dir) / (std::string(t.name) + ".csv")).string());
    db.run(u"ANALYZE", {});  // lets the planner choose the covering indexes
  });
}

void build_test_database(const std::string& key, const std::string& out) {
  write_database(key, out, [](data::SqlCipherSession& db) {
    db.run(u"CREATE TABLE TEST_INFO (ID INTEGER PRIMARY KEY NOT NULL, NAME TEXT)", {});
    db.run(u"INSERT INTO TEST_INFO VALUES (?, ?)", {Variant(std::int32_t{1}), Variant(u"测试")});
  });
}

}  // namespace refdb_tool
