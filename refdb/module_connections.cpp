#include "refdb/module_connections.h"

namespace refdb {

automation::Ref<data::Connection>& reference_connection() {
  static automation::Ref<data::Connection> connection;
  return connection;
}

automation::Ref<data::Connection>& server_connection() {
  static automation::Ref<data::Connection> connection;
  return connection;
}

data::Connection& require_reference_connection() {
  if (!reference_connection()) automation::raise(91, "对象变量或 With 块变量未设置");
  return *reference_connection();
}

}  // namespace refdb
