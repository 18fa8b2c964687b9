#include "platform/data/odbc_session.h"

#include <sql.h>
#include <sqlext.h>

#include <limits>

#include "platform/data/connection_text.h"
#include "platform/data/data_error.h"

namespace data {

namespace {

using automation::Variant;
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "unixODBC must use UTF-16 wide characters");

const SQLWCHAR* wide(const text::Text& s) { return reinterpret_cast<const SQLWCHAR*>(s.c_str()); }

// "[SQLSTATE] message" of every diagnostic record of a handle.
text::Text diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
  text::Text out;
  for (SQLSMALLINT i = 1;; ++i) {
    SQLWCHAR state[6] = {};
    SQLINTEGER native = 0;
    SQLWCHAR message[1024] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN rc = SQLGetDiagRecW(type, handle, i, state, &native, message, 1024, &length);
    if (!SQL_SUCCEEDED(rc)) break;
    if (!out.empty()) out += u"；";
    out += u"[" + text::Text(reinterpret_cast<const char16_t*>(state)) + u"] " +
           text::Text(reinterpret_cast<const char16_t*>(message));
  }
  return out;
}

// Frees a statement handle on every way out.
struct StatementHandle {
  SQLHSTMT h = SQL_NULL_HSTMT;
  ~StatementHandle() {
    if (h) SQLFreeHandle(SQL_HANDLE_STMT, h);
  }
};

// A bound parameter's storage; it must outlive SQLExecute.
struct BoundValue {
  text::Text wide;
  SQLINTEGER integer = 0;
  double real = 0;
  SQLLEN indicator = 0;
};

// One fetched row; the driver hands the columns over once, in order.
struct VectorRow : RowView {
  std::vector<Variant> values;
  std::size_t size() const override { return values.size(); }
  Variant value(std::size_t column) const override { return values.at(column); }
};

enum class ColumnKind { integer, real, wide_text };

ColumnKind kind_of(SQLSMALLINT sql_type) {
  switch (sql_type) {
    case SQL_BIT:
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: return ColumnKind::integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_NUMERIC:
    case SQL_DECIMAL: return ColumnKind::real;
    default: return ColumnKind::wide_text;
  }
}

}  // namespace

OdbcSession::OdbcSession(text::TextView connection_text) {
  const text::Text conn(connection_text);
  secrets_ = ConnectionText(conn).secrets();
  secrets_.push_back(conn);
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
    automation::raise(error::database, "无法初始化 ODBC 驱动程序管理器。");
  env_ = env;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    automation::raise(error::database, "无法初始化 ODBC 连接。");
  }
  dbc_ = dbc;
  SQLSetConnectAttrW(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(15), 0);
  SQLWCHAR out[1024];
  SQLSMALLINT out_length = 0;
  const SQLRETURN rc = SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR*>(wide(conn)), SQL_NTS, out, 1024,
                                         &out_length, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    const text::Text why = diagnostics(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    dbc_ = env_ = nullptr;
    raise_scrubbed(error::database, u"无法连接到数据库服务器：" + why, secrets_);
  }
  connected_ = true;
}

OdbcSession::~OdbcSession() {
  if (connected_) SQLDisconnect(static_cast<SQLHDBC>(dbc_));
  if (dbc_) SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
  if (env_) SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
}

void OdbcSession::stream(text::TextView sql, const std::vector<automation::Variant>& params, RowSink& sink) {
  StatementHandle st;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(dbc_), &st.h)))
    raise_scrubbed(error::database, u"无法创建 ODBC 语句：" + diagnostics(SQL_HANDLE_DBC, dbc_), secrets_);
  auto fail = [&](text::TextView what) {
    raise_scrubbed(error::database, text::Text(what) + u"：" + diagnostics(SQL_HANDLE_STMT, st.h), secrets_);
  };

  const text::Text statement(sql);
  if (!SQL_SUCCEEDED(SQLPrepareW(st.h, const_cast<SQLWCHAR*>(wide(statement)), SQL_NTS))) fail(u"SQL 语句错误");

  std::vector<BoundValue> bound(params.size());
  for (std::size_t i = 0; i < params.size(); ++i) {
    BoundValue& b = bound[i];
    const Variant& v = params[i];
    const auto n = static_cast<SQLUSMALLINT>(i + 1);
    SQLRETURN rc;
    if (v.is_null() || v.is_empty()) {
      b.indicator = SQL_NULL_DATA;
      rc = SQLBindParameter(st.h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &b.indicator);
    } else if (v.type() == Variant::Type::i2 || v.type() == Variant::Type::i4 || v.type() == Variant::Type::boolean) {
      b.integer = v.type() == Variant::Type::boolean ? (v.to_bool() ? 1 : 0) : v.to_i4();
      rc = SQLBindParameter(st.h, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &b.integer, 0, nullptr);
    } else if (v.type() == Variant::Type::dbl) {
      b.real = v.to_double();
      rc = SQLBindParameter(st.h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &b.real, 0, nullptr);
    } else {
      b.wide = v.to_text();
      b.indicator = static_cast<SQLLEN>(b.wide.size() * sizeof(SQLWCHAR));
      rc = SQLBindParameter(st.h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                            b.wide.empty() ? 1 : b.wide.size(), 0, const_cast<char16_t*>(b.wide.c_str()),
                            b.indicator, &b.indicator);
    }
    if (!SQL_SUCCEEDED(rc)) fail(u"无法绑定参数");
  }

  const SQLRETURN exec = SQLExecute(st.h);
  if (!SQL_SUCCEEDED(exec) && exec != SQL_NO_DATA) fail(u"执行 SQL 语句失败");

  SQLSMALLINT columns = 0;
  SQLNumResultCols(st.h, &columns);
  std::vector<text::Text> names;
  std::vector<ColumnKind> kinds;
  for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
    SQLWCHAR name[256] = {};
    SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLDescribeColW(st.h, c, name, 256, &name_length, &type, &size, &digits, &nullable);
    names.emplace_back(reinterpret_cast<const char16_t*>(name));
    kinds.push_back(kind_of(type));
  }
  if (columns == 0) return;
  sink.columns(names);

  for (;;) {
    const SQLRETURN rc = SQLFetch(st.h);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) fail(u"读取记录失败");
    VectorRow current;
    std::vector<Variant>& row = current.values;
    for (SQLUSMALLINT c = 1; c <= kinds.size(); ++c) {
      SQLLEN indicator = 0;
      switch (kinds[c - 1]) {
        case ColumnKind::integer: {
          SQLBIGINT v = 0;
          if (!SQL_SUCCEEDED(SQLGetData(st.h, c, SQL_C_SBIGINT, &v, 0, &indicator))) fail(u"读取字段失败");
          if (indicator == SQL_NULL_DATA) row.push_back(Variant::null());
          else if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            row.push_back(Variant(static_cast<std::int32_t>(v)));
          else row.push_back(Variant(static_cast<double>(v)));
          break;
        }
        case ColumnKind::real: {
          double v = 0;
          if (!SQL_SUCCEEDED(SQLGetData(st.h, c, SQL_C_DOUBLE, &v, 0, &indicator))) fail(u"读取字段失败");
          row.push_back(indicator == SQL_NULL_DATA ? Variant::null() : Variant(v));
          break;
        }
        case ColumnKind::wide_text: {
          // Read in pieces until the driver has given the whole value.
          text::Text value;
          bool is_null = false;
          for (;;) {
            char16_t buffer[512];
            const SQLRETURN g = SQLGetData(st.h, c, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
            if (g == SQL_NO_DATA) break;
            if (!SQL_SUCCEEDED(g)) fail(u"读取字段失败");
            if (indicator == SQL_NULL_DATA) {
              is_null = true;
              break;
            }
            const std::size_t capacity = sizeof buffer / sizeof(char16_t) - 1;
            const bool more = g == SQL_SUCCESS_WITH_INFO &&
                              (indicator == SQL_NO_TOTAL || static_cast<std::size_t>(indicator) / 2 > capacity);
            if (more) {
              value.append(buffer, capacity);
            } else {
              value.append(buffer, static_cast<std::size_t>(indicator) / 2);
              break;
            }
          }
          row.push_back(is_null ? Variant::null() : Variant(std::move(value)));
          break;
        }
      }
    }
    sink.row(current);
  }
}

}  // namespace data
