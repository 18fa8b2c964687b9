#include "platform/data/recordset.h"

#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/data_error.h"

namespace data {

using automation::invoke_get;
using automation::invoke_method;
using automation::ParamType;
using automation::Variant;

namespace {

enum : automation::DispId {
  id_fields = 0,
  id_eof,
  id_bof,
  id_record_count,
  id_move_first,
  id_move_next,
  id_move_previous,
  id_move_last,
  id_close,
  id_state,
  id_open,
  id_collect,
};

const automation::InterfaceInfo recordset_interface{
    u"Recordset",
    u"{6d3f8a20-4b1e-4c57-9a0e-2f51c8d0a102}",
    {
        {id_fields, u"Fields", invoke_get | invoke_method, {{u"Index", ParamType::variant}}, true, ParamType::variant},
        {id_eof, u"EOF", invoke_get, {}, true, ParamType::boolean},
        {id_bof, u"BOF", invoke_get, {}, true, ParamType::boolean},
        {id_record_count, u"RecordCount", invoke_get, {}, true, ParamType::i4},
        {id_move_first, u"MoveFirst", invoke_method, {}, false},
        {id_move_next, u"MoveNext", invoke_method, {}, false},
        {id_move_previous, u"MovePrevious", invoke_method, {}, false},
        {id_move_last, u"MoveLast", invoke_method, {}, false},
        {id_close, u"Close", invoke_method, {}, false},
        {id_state, u"State", invoke_get, {}, true, ParamType::i4},
        {id_open,
         u"Open",
         invoke_method,
         {{u"Source", ParamType::text},
          {u"ActiveConnection", ParamType::variant},
          {u"CursorType", ParamType::i4},
          {u"LockType", ParamType::i4}},
         false},
        {id_collect, u"Collect", invoke_get, {{u"Index", ParamType::variant}}, true, ParamType::variant},
    }};

enum : automation::DispId { id_value = 0, id_name };

const automation::InterfaceInfo field_interface{
    u"Field",
    u"{6d3f8a20-4b1e-4c57-9a0e-2f51c8d0a103}",
    {
        {id_value, u"Value", invoke_get, {}, true, ParamType::variant},
        {id_name, u"Name", invoke_get, {}, true, ParamType::text},
    }};

[[noreturn]] void no_current_record() {
  automation::raise(error::no_current_record,
                    "BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所要求的操作要求一个当前的记录。");
}

}  // namespace

const automation::InterfaceInfo& Recordset::interface_info() const { return recordset_interface; }
const automation::InterfaceInfo& Field::interface_info() const { return field_interface; }

void Recordset::require_open() const {
  if (!open_) automation::raise(error::object_closed, "对象关闭时，不允许操作。");
}

void Recordset::open(text::TextView sql, Connection& connection, const std::vector<Variant>& params) {
  if (open_) automation::raise(error::object_open, "对象打开时，不允许操作。");
  ResultTable rows = connection.run(sql, params);
  if (!rows.has_columns) automation::raise(error::object_closed, "该语句没有返回记录，对象关闭时，不允许操作。");
  open(std::move(rows));
}

void Recordset::open(ResultTable rows) {
  table_ = std::move(rows);
  position_ = 0;
  open_ = true;
}

void Recordset::close() {
  require_open();
  open_ = false;
  table_ = {};
}

bool Recordset::eof() const {
  require_open();
  return table_.row_count() == 0 || position_ >= static_cast<std::ptrdiff_t>(table_.row_count());
}

bool Recordset::bof() const {
  require_open();
  return table_.row_count() == 0 || position_ < 0;
}

std::int32_t Recordset::record_count() const {
  require_open();
  return static_cast<std::int32_t>(table_.row_count());
}

void Recordset::move_first() {
  require_open();
  position_ = 0;
}

void Recordset::move_last() {
  require_open();
  position_ = static_cast<std::ptrdiff_t>(table_.row_count()) - 1;
  if (position_ < 0) position_ = 0;
}

void Recordset::move_next() {
  if (eof()) no_current_record();
  ++position_;
}

void Recordset::move_previous() {
  if (bof()) no_current_record();
  --position_;
}

std::size_t Recordset::field_count() const {
  require_open();
  return table_.columns.size();
}

std::size_t Recordset::field_index(const Variant& index) const {
  require_open();
  if (index.is_text()) {
    const text::Text name = index.to_text();
    for (std::size_t i = 0; i < table_.columns.size(); ++i)
      if (same_key(table_.columns[i], name)) return i;
  } else {
    const std::int32_t i = index.to_i4();
    if (i >= 0 && static_cast<std::size_t>(i) < table_.columns.size()) return static_cast<std::size_t>(i);
  }
  automation::raise(error::item_not_found, "在对应所需名称或序数的集合中，未找到项目。");
}

text::Text Recordset::field_name(std::size_t field) const {
  require_open();
  return table_.columns.at(field);
}

const Variant& Recordset::value(std::size_t field) const {
  if (eof() || bof()) no_current_record();
  if (field >= table_.columns.size())
    automation::raise(error::item_not_found, "在对应所需名称或序数的集合中，未找到项目。");
  return table_.at(static_cast<std::size_t>(position_), field);
}

Variant Recordset::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  switch (member.id) {
    case id_fields:
      return Variant(automation::make_object<Field>(automation::Ref<Recordset>(this), field_index(args[0])));
    case id_eof: return Variant(eof());
    case id_bof: return Variant(bof());
    case id_record_count: return Variant(record_count());
    case id_move_first: move_first(); return {};
    case id_move_next: move_next(); return {};
    case id_move_previous: move_previous(); return {};
    case id_move_last: move_last(); return {};
    case id_close: close(); return {};
    case id_state: return Variant(open_ ? Connection::state_open : Connection::state_closed);
    case id_open: {
      // The connection is an open connection object, or a connection text
      // for a connection of the record set's own.
      if (auto* object = args[1].object_ptr()) {
        auto* connection = dynamic_cast<Connection*>(object);
        if (!connection) automation::raise(automation::error::type_mismatch, "类型不匹配");
        open(args[0].to_text(), *connection);
      } else {
        auto connection = automation::make_object<Connection>();
        connection->set_connection_string(args[1].to_text());
        connection->open();
        open(args[0].to_text(), *connection);
      }
      return {};
    }
    case id_collect: return value(args[0]);
  }
  return {};
}

Variant Field::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  switch (member.id) {
    case id_value: return owner_->value(index_);
    case id_name: return Variant(owner_->field_name(index_));
  }
  return {};
}

}  // namespace data
