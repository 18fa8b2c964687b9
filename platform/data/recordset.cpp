#include "platform/data/recordset.h"

#include "platform/automation/member_table.h"
#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/data_error.h"

namespace data {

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

// The members whose published form differs from the C++ one take what the
// macros pass by reference. The cursor and lock types are accepted and
// ignored: every record set is a read-only keyset cursor.
Variant fields(Recordset& rs, Variant& index) {
  return Variant(automation::make_object<Field>(automation::Ref<Recordset>(&rs), rs.field_index(index)));
}

Variant collect(Recordset& rs, Variant& index) { return rs.value(index); }

void open_source(Recordset& rs, text::Text& source, Variant& active_connection, std::int32_t& cursor_type,
                 std::int32_t& lock_type) {
  // The connection is an open connection object, or a connection text for
  // a connection of the record set's own.
  if (auto* object = active_connection.object_ptr()) {
    auto* connection = dynamic_cast<Connection*>(object);
    if (!connection) automation::raise(automation::error::type_mismatch, "类型不匹配");
    rs.open(source, *connection);
  } else {
    auto connection = automation::make_object<Connection>();
    connection->set_connection_string(active_connection.to_text());
    connection->open();
    rs.open(source, *connection);
  }
}

const automation::MemberTable<Recordset>& recordset_members() {
  static const automation::MemberTable<Recordset> table = [] {
    automation::MemberTable<Recordset> t(u"Recordset", u"{6d3f8a20-4b1e-4c57-9a0e-2f51c8d0a102}");
    t.property(id_fields, u"Fields", &fields, {u"Index"})
        .also_method()
        .property(id_eof, u"EOF", &Recordset::eof)
        .property(id_bof, u"BOF", &Recordset::bof)
        .property(id_record_count, u"RecordCount", &Recordset::record_count)
        .method(id_move_first, u"MoveFirst", &Recordset::move_first)
        .method(id_move_next, u"MoveNext", &Recordset::move_next)
        .method(id_move_previous, u"MovePrevious", &Recordset::move_previous)
        .method(id_move_last, u"MoveLast", &Recordset::move_last)
        .method(id_close, u"Close", &Recordset::close)
        .property(id_state, u"State", &Recordset::state)
        .method(id_open, u"Open", &open_source, {u"Source", u"ActiveConnection", u"CursorType", u"LockType"})
        .property(id_collect, u"Collect", &collect, {u"Index"});
    return t;
  }();
  return table;
}

enum : automation::DispId { id_value = 0, id_name };

const automation::MemberTable<Field>& field_members() {
  static const automation::MemberTable<Field> table = [] {
    automation::MemberTable<Field> t(u"Field", u"{6d3f8a20-4b1e-4c57-9a0e-2f51c8d0a103}");
    t.property(id_value, u"Value", &Field::value).property(id_name, u"Name", &Field::name);
    return t;
  }();
  return table;
}

[[noreturn]] void no_current_record() {
  automation::raise(error::no_current_record,
                    "BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所要求的操作要求一个当前的记录。");
}

}  // namespace

const automation::InterfaceInfo& Recordset::interface_info() const { return recordset_members().info(); }
const automation::InterfaceInfo& Field::interface_info() const { return field_members().info(); }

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

std::int32_t Recordset::state() const { return open_ ? Connection::state_open : Connection::state_closed; }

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
  return recordset_members().call(*this, member, kind, args);
}

Variant Field::dispatch(const automation::Member& member, unsigned kind, std::vector<Variant>& args) {
  return field_members().call(*this, member, kind, args);
}

}  // namespace data
