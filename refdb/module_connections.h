#pragma once
// The library's shared database connections: the reference connection
// (replaced by every Conn_Access, read by the queries and the picker) and
// the server connection (Conn_SQl). Module state: once per edition
// library, alive while it is loaded, never closed explicitly.

#include "platform/automation/object.h"
#include "platform/data/connection.h"

namespace refdb {

automation::Ref<data::Connection>& reference_connection();
automation::Ref<data::Connection>& server_connection();

// The reference connection, or the error a macro sees when no Conn_Access
// has run yet.
data::Connection& require_reference_connection();

// The title of the database members' message boxes.
inline constexpr char16_t error_title[] = u"错误提示";

}  // namespace refdb
