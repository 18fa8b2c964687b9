#pragma once
// The SQLCipher provider: one encrypted database file, opened with its key.

#include <memory>

#include "platform/data/session.h"

struct sqlite3;

namespace data {

class SqlCipherSession : public Session {
 public:
  enum class Mode { existing, create_new };

  // Opens an existing file (never creates one) and checks the key by reading
  // the schema. A missing file and a wrong key are errors naming the file.
  // create_new makes a new, empty file keyed with `key` (for the build step
  // and tests); a file already there is an error.
  SqlCipherSession(const text::Text& path, const text::Text& key, Mode mode = Mode::existing);

  ResultTable run(text::TextView sql, const std::vector<automation::Variant>& params) override;

 private:
  [[noreturn]] void fail(text::TextView what) const;

  struct Close {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Close> db_;
  text::Text key_;  // kept only to scrub it out of messages
};

}  // namespace data
