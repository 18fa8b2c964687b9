#pragma once
// The SQLCipher provider: one encrypted database file, opened with its key.

#include <cstdint>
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

  void stream(text::TextView sql, const std::vector<automation::Variant>& params, RowSink& sink) override;

  // For the session pool: which file with which key, and whether the handle
  // can serve a new connection as it is (no transaction left open, the same
  // file still at that path).
  const text::Text& path() const { return path_; }
  const text::Text& key() const { return key_; }
  bool reusable() const;

 private:
  [[noreturn]] void fail(text::TextView what) const;

  struct Close {
    void operator()(sqlite3* db) const;
  };
  std::unique_ptr<sqlite3, Close> db_;
  text::Text path_;
  text::Text key_;  // to scrub it out of messages and to match pooled sessions
  std::uint64_t device_ = 0, inode_ = 0;  // the file that was opened
};

}  // namespace data
