#pragma once
// Writes the keyed SQLCipher files: the reference database from the seed
// CSVs, and the small test database. A file is written beside its target
// and renamed into place only when complete, so a failed build leaves no
// half-written database behind.

#include <string>

namespace refdb_tool {

// Builds Info_DB.dat at `out` from <seed_dir>/<TABLE>.csv. Throws
// std::runtime_error ("file:line: what") on a malformed seed.
void build_reference_database(const std::string& seed_dir, const std::string& key, const std::string& out);

// Builds the test database: one small table.
void build_test_database(const std::string& key, const std::string& out);

}  // namespace refdb_tool
