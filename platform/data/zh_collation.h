#pragma once
// The "zh" collation of the database files: Chinese text in the order of a
// Chinese dictionary (by pinyin, 安徽 before 北京), as ICU's collator for
// the zh locale sorts it. The reference database declares it on its name
// columns, so the picker's own "order by DWMC" sorts by pinyin. Debian's
// SQLCipher is built without ICU, so every connection registers it (the
// build step's too: it creates indexes on those columns).
//
// Texts ICU ranks equal are ordered by their bytes, so two names are equal
// under the collation only when they are the same text.

struct sqlite3;

namespace data {

inline constexpr char zh_collation[] = "zh";

// Registers the collation on `db`, with a collator of its own that goes
// when the connection closes. Returns SQLite's result code.
int install_zh_collation(sqlite3* db);

}  // namespace data
