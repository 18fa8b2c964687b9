#include "platform/data/sqlcipher_session.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <limits>

#include "platform/data/data_error.h"
#include "platform/data/like_match.h"
#include "platform/data/zh_collation.h"

namespace data {

namespace {

using automation::Variant;

// Frees a prepared statement on every way out.
struct Statement {
  sqlite3_stmt* p = nullptr;
  ~Statement() { sqlite3_finalize(p); }
};

Variant column_value(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL: return Variant::null();
    case SQLITE_INTEGER: {
      const sqlite3_int64 v = sqlite3_column_int64(st, i);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
        return Variant(static_cast<std::int32_t>(v));
      return Variant(static_cast<double>(v));
    }
    case SQLITE_FLOAT: return Variant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
      // Stored as UTF-8; converted here once rather than by the library.
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      return Variant(text::from_utf8(std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)))));
    }
    default: {
      const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
      return Variant(text::from_utf8(std::string_view(p ? p : "", sqlite3_column_bytes(st, i))));
    }
  }
}

// The current row of a stepped statement.
class StatementRow : public RowView {
 public:
  StatementRow(sqlite3_stmt* st, int columns) : st_(st), columns_(static_cast<std::size_t>(columns)) {}
  std::size_t size() const override { return columns_; }
  Variant value(std::size_t column) const override { return column_value(st_, static_cast<int>(column)); }
  text::Text text(std::size_t column) const override {
    const int i = static_cast<int>(column);
    switch (sqlite3_column_type(st_, i)) {
      case SQLITE_INTEGER: return text::number(sqlite3_column_int64(st_, i));
      case SQLITE_TEXT: {
        const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(st_, i));
        return text::Text(p ? p : u"", static_cast<std::size_t>(sqlite3_column_bytes16(st_, i)) / 2);
      }
      default: return column_value(st_, i).to_text();  // a null raises
    }
  }
  void append_text(std::size_t column, text::Text& out) const override {
    const int i = static_cast<int>(column);
    switch (sqlite3_column_type(st_, i)) {
      case SQLITE_INTEGER: {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, sqlite3_column_int64(st_, i));
        out.append(digits, end);  // ASCII digits widen as they are
        break;
      }
      case SQLITE_TEXT: {
        const auto* p = static_cast<const char16_t*>(sqlite3_column_text16(st_, i));
        out.append(p ? p : u"", static_cast<std::size_t>(sqlite3_column_bytes16(st_, i)) / 2);
        break;
      }
      default: out += text(column);
    }
  }

 private:
  sqlite3_stmt* st_;
  std::size_t columns_;
};

int bind_value(sqlite3_stmt* st, int index, const Variant& v) {
  switch (v.type()) {
    case Variant::Type::empty:
    case Variant::Type::null: return sqlite3_bind_null(st, index);
    case Variant::Type::boolean: return sqlite3_bind_int(st, index, v.to_bool() ? 1 : 0);
    case Variant::Type::i2:
    case Variant::Type::i4: return sqlite3_bind_int(st, index, v.to_i4());
    case Variant::Type::dbl: return sqlite3_bind_double(st, index, v.to_double());
    default: {
      const std::string s = text::to_utf8(v.to_text());
      return sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
  }
}

}  // namespace

namespace {

// The library's memory statistics take a lock on every allocation; nothing
// here reads them. This must happen before the library starts, so it is
// done once, before the first file opens (later it is refused, harmlessly).
void configure_library_once() {
  static const bool done = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return true;
  }();
  (void)done;
}

bool file_identity(const std::string& file, std::uint64_t& device, std::uint64_t& inode) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

}  // namespace

SqlCipherSession::SqlCipherSession(const text::Text& path, const text::Text& key, Mode mode)
    : path_(path), key_(key) {
  configure_library_once();
  const std::string file = text::to_utf8(path);
  std::error_code ec;
  const bool exists = !file.empty() && std::filesystem::exists(std::filesystem::path(file), ec);
  if (mode == Mode::existing && (!exists || !std::filesystem::is_regular_file(std::filesystem::path(file), ec)))
    automation::raise(error::database, "找不到数据库文件“" + file + "”。");
  if (mode == Mode::create_new && (file.empty() || exists))
    automation::raise(error::database, "数据库文件“" + file + "”已存在。");
  // A session serves one connection at a time on one thread.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::create_new ? SQLITE_OPEN_CREATE : 0);
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  db_.reset(db);  // closed on every way out, also when opening failed
  if (opened != SQLITE_OK)
    fail(u"无法打开数据库文件“" + path + u"”");
  // The key goes to the library as bytes, never through a statement text.
  const std::string k = text::to_utf8(key);
  if (!k.empty() && sqlite3_key(db_.get(), k.data(), static_cast<int>(k.size())) != SQLITE_OK)
    fail(u"无法设置数据库“" + path + u"”的密码");
  // Before anything reads the schema: its name columns sort with it.
  if (install_zh_collation(db_.get()) != SQLITE_OK) fail(u"无法为数据库“" + path + u"”注册中文排序规则");
  const int rc = sqlite3_exec(db_.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
  if (rc == SQLITE_NOTADB)
    raise_scrubbed(error::database, u"无法打开数据库“" + path + u"”：密码不正确，或文件不是有效的数据库。",
                   {key_});
  if (rc != SQLITE_OK) fail(u"无法读取数据库“" + path + u"”");
  // Decrypted pages stay in memory while the session lives (it is pooled),
  // so listing the same table again reads no page twice.
  sqlite3_exec(db_.get(), "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr);
  install_like(db_.get());
  file_identity(file, device_, inode_);
}

bool SqlCipherSession::reusable() const {
  std::uint64_t device = 0, inode = 0;
  return sqlite3_get_autocommit(db_.get()) != 0 && file_identity(text::to_utf8(path_), device, inode) &&
         device == device_ && inode == inode_;
}

void SqlCipherSession::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlCipherSession::fail(text::TextView what) const {
  text::Text message(what);
  if (db_) message += u"：" + text::from_utf8(sqlite3_errmsg(db_.get()));
  raise_scrubbed(error::database, message, {key_});
}

void SqlCipherSession::stream(text::TextView sql, const std::vector<automation::Variant>& params, RowSink& sink) {
  const std::string statement = text::to_utf8(sql);
  Statement st;
  if (sqlite3_prepare_v2(db_.get(), statement.c_str(), static_cast<int>(statement.size()), &st.p, nullptr) != SQLITE_OK)
    fail(u"SQL 语句错误");
  if (!st.p) return;  // nothing but white space or a comment
  if (static_cast<std::size_t>(sqlite3_bind_parameter_count(st.p)) != params.size())
    automation::raise(error::database, "SQL 语句的参数个数与提供的值不符。");
  for (std::size_t i = 0; i < params.size(); ++i)
    if (bind_value(st.p, static_cast<int>(i + 1), params[i]) != SQLITE_OK) fail(u"无法绑定参数");

  const int columns = sqlite3_column_count(st.p);
  if (columns > 0) {
    std::vector<text::Text> names;
    for (int i = 0; i < columns; ++i) {
      const auto* name = sqlite3_column_name(st.p, i);
      names.push_back(text::from_utf8(name ? name : ""));
    }
    sink.columns(names);
  }
  const StatementRow row(st.p, columns);
  for (;;) {
    const int rc = sqlite3_step(st.p);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail(u"执行 SQL 语句失败");
    sink.row(row);
  }
}

}  // namespace data
