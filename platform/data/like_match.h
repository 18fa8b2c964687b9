#pragma once
// The LIKE match of SQL without ESCAPE, as the SQLite library defines it:
// '%' matches any run of characters, '_' exactly one, other characters
// themselves, with ASCII letters compared without case. Both texts are
// UTF-8. The database files register this as their two-argument like():
// the picker's keyword search "name LIKE '%keyword%'" runs over every row of
// a long list, and a keyword without wildcards becomes one substring search
// instead of a character-by-character pattern walk.

#include <string_view>

struct sqlite3;

namespace data {

bool like_match(std::string_view pattern, std::string_view text);

// Installs like_match as like(pattern, text) on `db`.
int install_like(sqlite3* db);

}  // namespace data
