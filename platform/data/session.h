#pragma once
// What a provider offers a connection: run one statement with bound values
// and hand back every row it produced. Record sets are read-only keyset
// cursors, so the rows are read at once and the cursor moves over them.

#include <memory>
#include <vector>

#include "platform/automation/variant.h"
#include "platform/text/text.h"

namespace data {

struct ResultTable {
  bool has_columns = false;  // false for a statement that returns no rows
  std::vector<text::Text> columns;
  std::vector<std::vector<automation::Variant>> rows;
};

class Session {
 public:
  virtual ~Session() = default;
  // Runs `sql`, whose '?' placeholders take `params` in order. Values are
  // bound, never spliced into the statement.
  virtual ResultTable run(text::TextView sql, const std::vector<automation::Variant>& params) = 0;
};

// Opens the provider the connection text names: SQLCipher for a database
// file ("Provider=SQLCipher" or "driver={SQLCipher}"), unixODBC for any
// other driver or data source name.
std::unique_ptr<Session> open_session(text::TextView connection_text);

}  // namespace data
