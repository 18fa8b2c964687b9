#pragma once
// A record set over the rows of one query: a read-only keyset cursor with
// EOF, BOF, RecordCount, the Move members and its fields. The rows are read
// when it opens; a null value stays null.

#include <vector>

#include "platform/automation/object.h"
#include "platform/data/session.h"

namespace data {

class Connection;

class Recordset : public automation::Object {
 public:
  // The cursor and lock kinds of the data-access library; every record set
  // here is a read-only keyset cursor whatever is asked for.
  static constexpr std::int32_t open_keyset = 1;
  static constexpr std::int32_t lock_read_only = 1;

  Recordset() = default;

  // Runs `sql` on `connection` (which must be open) with bound `params`.
  void open(text::TextView sql, Connection& connection, const std::vector<automation::Variant>& params = {});
  // Takes the rows of a statement already run.
  void open(ResultTable rows);
  void close();

  bool is_open() const { return open_; }
  // Connection::state_open or state_closed, as for a connection.
  std::int32_t state() const;
  bool eof() const;
  bool bof() const;
  std::int32_t record_count() const;
  void move_first();
  void move_next();
  void move_previous();
  void move_last();

  std::size_t field_count() const;
  // Index of a field given by its 0-based number or its name (without case).
  std::size_t field_index(const automation::Variant& index) const;
  text::Text field_name(std::size_t field) const;
  // The value of a field of the current record.
  const automation::Variant& value(std::size_t field) const;
  const automation::Variant& value(const automation::Variant& index) const { return value(field_index(index)); }

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  void require_open() const;

  bool open_ = false;
  ResultTable table_;
  std::ptrdiff_t position_ = 0;  // -1 before the first record, size() after the last
};

// One field of a record set; its Value follows the record set's cursor.
class Field : public automation::Object {
 public:
  Field(automation::Ref<Recordset> owner, std::size_t index) : owner_(std::move(owner)), index_(index) {}

  const automation::Variant& value() const { return owner_->value(index_); }
  text::Text name() const { return owner_->field_name(index_); }

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  automation::Ref<Recordset> owner_;
  std::size_t index_;
};

}  // namespace data
