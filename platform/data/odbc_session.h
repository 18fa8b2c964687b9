#pragma once
// The unixODBC provider: any driver or data source the connection text names,
// connected without prompting.

#include "platform/data/session.h"

namespace data {

class OdbcSession : public Session {
 public:
  explicit OdbcSession(text::TextView connection_text);
  ~OdbcSession() override;

  void stream(text::TextView sql, const std::vector<automation::Variant>& params, RowSink& sink) override;

 private:
  void* env_ = nullptr;  // SQLHENV
  void* dbc_ = nullptr;  // SQLHDBC
  bool connected_ = false;
  std::vector<text::Text> secrets_;  // the connection text and its passwords, scrubbed from messages
};

}  // namespace data
