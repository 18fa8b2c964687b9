#pragma once
// What a provider offers a connection: run one statement with bound values
// and hand its rows, in order, to a sink. Record sets keep every row
// (read-only keyset cursors); the picker reads its long lists straight from
// the stream instead.

#include <memory>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/text/text.h"

namespace data {

// The current row of a running statement.
class RowView {
 public:
  virtual ~RowView() = default;
  virtual std::size_t size() const = 0;
  // The value as the data-access objects give it; null stays null.
  virtual automation::Variant value(std::size_t column) const = 0;
  // The value as text; a null is an error (invalid use of null).
  virtual text::Text text(std::size_t column) const { return value(column).to_text(); }
  // The same text appended to `out`, for building long lists without
  // a temporary per value.
  virtual void append_text(std::size_t column, text::Text& out) const { out += text(column); }
};

class RowSink {
 public:
  virtual ~RowSink() = default;
  // Called once, before any row, when the statement returns rows at all.
  virtual void columns(const std::vector<text::Text>& names) {}
  virtual void row(const RowView& row) = 0;
};

struct ResultTable {
  bool has_columns = false;  // false for a statement that returns no rows
  std::vector<text::Text> columns;
  // The values row after row, columns.size() per row, in one block.
  std::vector<automation::Variant> cells;

  std::size_t row_count() const { return columns.empty() ? 0 : cells.size() / columns.size(); }
  const automation::Variant& at(std::size_t row, std::size_t column) const { return cells[row * columns.size() + column]; }
};

class Session {
 public:
  virtual ~Session() = default;
  // Runs `sql`, whose '?' placeholders take `params` in order. Values are
  // bound, never spliced into the statement. A failure while reading stops
  // the stream; the rows already handed over stay with the sink.
  virtual void stream(text::TextView sql, const std::vector<automation::Variant>& params, RowSink& sink) = 0;

  // Every row of `sql` at once.
  ResultTable run(text::TextView sql, const std::vector<automation::Variant>& params);
};

// Opens the provider the connection text names: SQLCipher for a database
// file ("Provider=SQLCipher" or "driver={SQLCipher}"), unixODBC for any
// other driver or data source name.
std::unique_ptr<Session> open_session(text::TextView connection_text);

}  // namespace data
