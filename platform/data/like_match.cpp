#include "platform/data/like_match.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <algorithm>

namespace data {

namespace {

unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Bytes of the UTF-8 character that starts at s[i] (at least 1).
std::size_t char_length(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  // Continuation bytes belong to the character.
  std::size_t k = 1;
  while (k < n && i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80) ++k;
  return k;
}

bool same_char(std::string_view a, std::size_t i, std::size_t la, std::string_view b, std::size_t j, std::size_t lb) {
  if (la != lb) return false;
  for (std::size_t k = 0; k < la; ++k)
    if (fold(static_cast<unsigned char>(a[i + k])) != fold(static_cast<unsigned char>(b[j + k]))) return false;
  return true;
}

bool has_ascii_letter(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Whether `text` holds `part` anywhere. A match of UTF-8 bytes is a match of
// whole characters, since no character's bytes begin inside another's.
bool contains(std::string_view text, std::string_view part) {
  if (!has_ascii_letter(part)) return text.find(part) != std::string_view::npos;
  auto eq = [](char x, char y) { return fold(static_cast<unsigned char>(x)) == fold(static_cast<unsigned char>(y)); };
  return std::search(text.begin(), text.end(), part.begin(), part.end(), eq) != text.end();
}

void like_function(sqlite3_context* ctx, int, sqlite3_value** argv) {
  const auto* pattern = sqlite3_value_text(argv[0]);
  const int pattern_bytes = sqlite3_value_bytes(argv[0]);
  const auto* text = sqlite3_value_text(argv[1]);
  const int text_bytes = sqlite3_value_bytes(argv[1]);
  if (!pattern || !text) return;  // a null on either side gives null
  if (pattern_bytes > sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
    sqlite3_result_error(ctx, "LIKE or GLOB pattern too complex", -1);
    return;
  }
  sqlite3_result_int(ctx, like_match(std::string_view(reinterpret_cast<const char*>(pattern), pattern_bytes),
                                     std::string_view(reinterpret_cast<const char*>(text), text_bytes)));
}

}  // namespace

bool like_match(std::string_view p, std::string_view s) {
  // "%part%" with no other wildcard: a substring search.
  if (p.size() >= 2 && p.front() == '%' && p.back() == '%') {
    const std::string_view part = p.substr(1, p.size() - 2);
    if (part.find_first_of("%_") == std::string_view::npos) return contains(s, part);
  }
  // The general walk: on a mismatch, go back to the last '%' and let it
  // swallow one more character of the text.
  std::size_t i = 0, j = 0;  // pattern, text
  std::size_t star = std::string_view::npos, resume = 0;
  while (j < s.size()) {
    if (i < p.size() && p[i] == '%') {
      star = ++i;
      resume = j;
      continue;
    }
    if (i < p.size()) {
      const std::size_t lp = char_length(p, i), ls = char_length(s, j);
      if (p[i] == '_' || same_char(p, i, lp, s, j, ls)) {
        i += p[i] == '_' ? 1 : lp;
        j += ls;
        continue;
      }
    }
    if (star == std::string_view::npos) return false;
    resume += char_length(s, resume);
    i = star;
    j = resume;
  }
  while (i < p.size() && p[i] == '%') ++i;
  return i == p.size();
}

int install_like(sqlite3* db) {
  return sqlite3_create_function_v2(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, like_function, nullptr,
                                    nullptr, nullptr);
}

}  // namespace data
