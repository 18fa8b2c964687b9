#pragma once
// A database connection as the document macros know it: a connection text,
// a state (1 while open), Open, Close and Execute. The provider is chosen
// from the connection text when the connection opens.

#include <memory>
#include <vector>

#include "platform/automation/object.h"
#include "platform/data/session.h"

namespace data {

class Recordset;

class Connection : public automation::Object {
 public:
  static constexpr std::int32_t state_closed = 0;
  static constexpr std::int32_t state_open = 1;

  Connection();
  ~Connection() override;

  const text::Text& connection_string() const { return connection_string_; }
  void set_connection_string(text::TextView value);
  std::int32_t state() const { return session_ ? state_open : state_closed; }

  // Opens with the current connection text; an open connection cannot be
  // opened again, as with the data-access library the macros know.
  void open();
  void close();

  // Runs one statement with '?' placeholders bound to `params`. A statement
  // that returns rows gives an open record set; any other a closed one.
  automation::Ref<Recordset> execute(text::TextView sql, const std::vector<automation::Variant>& params = {});

  // Every row at once (what record sets are opened with).
  ResultTable run(text::TextView sql, const std::vector<automation::Variant>& params);
  // The rows one by one as the provider reads them, for long lists.
  void stream(text::TextView sql, const std::vector<automation::Variant>& params, RowSink& sink);

  const automation::InterfaceInfo& interface_info() const override;

 protected:
  automation::Variant dispatch(const automation::Member& member, unsigned kind,
                               std::vector<automation::Variant>& args) override;

 private:
  text::Text connection_string_;
  std::unique_ptr<Session> session_;
};

}  // namespace data
