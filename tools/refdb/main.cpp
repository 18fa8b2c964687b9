// Build step: writes the keyed database files beside an edition library.
//
//   fd_refdb reference SEED_DIR SETTINGS_INI OUT   Info_DB.dat from the seed CSVs,
//                                                  keyed with refdb_password
//   fd_refdb testdb SETTINGS_INI OUT               the test database, keyed with
//                                                  testdb_password
//
// Keys are read from the settings file, never from the command line (which
// build logs and process lists show).
#include <exception>
#include <iostream>
#include <string>

#include "tools/refdb/database_builder.h"
#include "tools/refdb/settings_file.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  try {
    if (mode == "reference" && argc == 5) {
      refdb_tool::build_reference_database(argv[2], refdb_tool::read_setting(argv[3], "refdb_password"), argv[4]);
      return 0;
    }
    if (mode == "testdb" && argc == 4) {
      refdb_tool::build_test_database(refdb_tool::read_setting(argv[2], "testdb_password"), argv[3]);
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "fd_refdb: " << e.what() << "\n";
    return 1;
  }
  std::cerr << "usage: fd_refdb reference SEED_DIR SETTINGS_INI OUT\n"
               "       fd_refdb testdb SETTINGS_INI OUT\n";
  return 2;
}
