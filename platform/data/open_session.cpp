#include "platform/data/connection_text.h"
#include "platform/data/data_error.h"
#include "platform/data/odbc_session.h"
#include "platform/data/session.h"
#include "platform/data/session_pool.h"
#include "platform/data/sqlcipher_session.h"

namespace data {

namespace {

bool names_sqlcipher(const std::optional<text::Text>& name) { return name && same_key(*name, u"SQLCipher"); }

}  // namespace

std::unique_ptr<Session> open_session(text::TextView connection_text) {
  const ConnectionText parts(connection_text);
  const auto provider = parts.value({u"Provider"});
  const auto driver = parts.value({u"Driver"});
  if (names_sqlcipher(provider) || names_sqlcipher(driver)) {
    const text::Text file = parts.value({u"Data Source", u"dbq"}).value_or(text::Text());
    const text::Text key = parts.value({u"Password", u"pwd", u"Jet OLEDB:Database Password"}).value_or(text::Text());
    if (auto pooled = take_pooled_session(file, key)) return pooled;
    return std::make_unique<SqlCipherSession>(file, key);
  }
  if (!provider && (driver || parts.value({u"DSN"}))) return std::make_unique<OdbcSession>(connection_text);
  if (provider)
    raise_scrubbed(error::no_provider, u"未找到提供程序“" + *provider + u"”。该程序可能未正确安装。",
                   parts.secrets());
  automation::raise(error::no_provider, "连接字符串未指定提供程序或驱动程序。");
}

}  // namespace data
