#include "platform/data/connection.h"

#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/session_pool.h"

namespace data {

using automation::invoke_get;
using automation::invoke_method;
using automation::invoke_put;
using automation::ParamType;
using automation::Variant;

namespace {

enum : automation::DispId { id_connection_string = 0, id_state, id_open, id_close, id_execute };

const automation::InterfaceInfo connection_interface{
    u"Connection",
    u"{6d3f8a20-4b1e-4c57-9a0e-2f51c8d0a101}",
    {
        {id_connection_string, u"ConnectionString", invoke_get | invoke_put, {}, true, ParamType::text},
        {id_state, u"State", invoke_get, {}, true, ParamType::i4},
        {id_open, u"Open", invoke_method, {}, false},
        {id_close, u"Close", invoke_method, {}, false},
        {id_execute, u"Execute", invoke_method, {{u"CommandText", ParamType::text}}, true, ParamType::variant},
    }};

}  // namespace

Connection::Connection() = default;
Connection::~Connection() { recycle_session(std::move(session_)); }

const automation::InterfaceInfo& Connection::interface_info() const { return connection_interface; }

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
  switch (member.id) {
    case id_connection_string:
      if (kind == invoke_put) {
        set_connection_string(args.back().to_text());
        return {};
      }
      return Variant(connection_string_);
    case id_state: return Variant(state());
    case id_open: open(); return {};
    case id_close: close(); return {};
    case id_execute: return Variant(execute(args[0].to_text()));
  }
  return {};
}

}  // namespace data
