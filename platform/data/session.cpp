#include "platform/data/session.h"

namespace data {

namespace {

class TableSink : public RowSink {
 public:
  explicit TableSink(ResultTable& table) : table_(table) {}
  void columns(const std::vector<text::Text>& names) override {
    table_.has_columns = true;
    table_.columns = names;
  }
  void row(const RowView& row) override {
    for (std::size_t i = 0; i < row.size(); ++i) table_.cells.push_back(row.value(i));
  }

 private:
  ResultTable& table_;
};

}  // namespace

ResultTable Session::run(text::TextView sql, const std::vector<automation::Variant>& params) {
  ResultTable table;
  TableSink sink(table);
  stream(sql, params, sink);
  return table;
}

}  // namespace data
