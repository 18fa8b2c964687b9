#include "platform/data/zh_collation.h"

#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace data {

namespace {

UCollator* open_collator() {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("zh", &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  return collator;
}

int compare_with(const UCollator* collator, std::string_view a, std::string_view b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                                              static_cast<int32_t>(b.size()), &status);
  if (U_SUCCESS(status) && r != UCOL_EQUAL) return r == UCOL_LESS ? -1 : 1;
  // Equal to ICU (or not comparable): the bytes decide.
  const int bytes = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
  if (bytes != 0) return bytes < 0 ? -1 : 1;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int collate(void* collator, int na, const void* a, int nb, const void* b) {
  return compare_with(static_cast<const UCollator*>(collator),
                      std::string_view(static_cast<const char*>(a), static_cast<std::size_t>(na)),
                      std::string_view(static_cast<const char*>(b), static_cast<std::size_t>(nb)));
}

void close_collator(void* collator) { ucol_close(static_cast<UCollator*>(collator)); }

}  // namespace

int install_zh_collation(sqlite3* db) {
  UCollator* collator = open_collator();
  if (!collator) return SQLITE_ERROR;
  // On failure SQLite calls close_collator itself.
  return sqlite3_create_collation_v2(db, zh_collation, SQLITE_UTF8, collator, collate, close_collator);
}

}  // namespace data
