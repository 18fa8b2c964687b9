#include "platform/data/connection.h"

#include "platform/automation/member_table.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/session_pool.h"

namespace data {

using automation::Variant;

namespace {

enum : automation::DispId { id_connection_string = 0, id_state, id_open, id_close, id_execute };

// Execute takes the statement by reference, as the macros pass it.
Variant execute_statement(Connection& c, text::Text& command_text) { return Variant(c.execute(command_text)); }

const automation::MemberTable<Connection>& connection_members() {
  static const automation::MemberTable<Connection> table = [] {
    automation::MemberTable<Connection> t(u"Connection", u"{6d3f8a20-4b1e-4c57-9a0e-2f51c8d0a101}");
    t.property(id_connection_string, u"ConnectionString", &Connection::connection_string,
               &Connection::set_connection_string)
        .property(id_state, u"State", &Connection::state)
        .method(id_open, u"Open", &Connection::open)
        .method(id_close, u"Close", &Connection::close)
        .method(id_execute, u"Execute", &execute_statement, {u"CommandText"});
    return t;
  }();
  return table;
}

}  // namespace

Connection::Connection() = default;
Connection::~Connection() { recycle_session(std::move(session_)); }

const automation::InterfaceInfo& Connection::interface_info() const { return connection_members().info(); }

void Connection::set_connection_string(text::TextView value) {
  if (session_) automation::raise(error::object_open, "对象打开时，不允许操作。");
  connection_string_ = text::Text(value);
}

void Connection::open() {
  if (session_) automation::raise(error::object_open, "对象打开时，不允许操作。");
  session_ = open_session(connection_string_);
}

void Connection::close() {
  if (!session_) automation::raise(error::object_closed, "对象关闭时，不允许操作。");
  recycle_session(std::move(session_));
}

ResultTable Connection::run(text::TextView sql, const std::vector<Variant>& params) {
  if (!session_) automation::raise(error::object_closed, "对象关闭时，不允许操作。");
  return session_->run(sql, params);
}

void Connection::stream(text::TextView sql, const std::vector<Variant>& params, RowSink& sink) {
  if (!session_) automation::raise(error::object_closed, "对象关闭时，不允许操作。");
  session_->stream(sql, params, sink);
}

automation::Ref<Recordset> Connection::execute(text::TextView sql, const std::vector<Variant>& params) {
  ResultTable rows = run(sql, params);
  auto rs = automation::make_object<Recordset>();
  if (rows.has_columns) rs->open(std::move(rows));
  return rs;
}

Variant Connection::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  return connection_members().call(*this, member, kind, args);
}

}  // namespace data
