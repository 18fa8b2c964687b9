// fd_system_registry OUT LIBRARY INSTALLED_PATH
//
// Writes the classes and type library an edition library registers into
// the system-wide class registry OUT of a package, as they will be once
// the library lies at INSTALLED_PATH. The library's own DllRegisterServer
// runs (into a scratch user registry), so the package registers exactly
// what `formdesk register` would; only the server path is the installed one.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/automation/error.h"
#include "platform/automation/registry.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fd_system_registry OUT LIBRARY INSTALLED_PATH\n");
    return 2;
  }
  const fs::path out = argv[1], library = argv[2];
  const text::Text installed = text::from_utf8(argv[3]);
  char scratch_template[] = "/tmp/fd-registry-XXXXXX";
  const char* scratch = ::mkdtemp(scratch_template);
  if (!scratch) {
    std::perror("fd_system_registry: mkdtemp");
    return 1;
  }
  ::setenv("XDG_DATA_HOME", scratch, 1);
  int code = 0;
  try {
    const automation::Registry staged;
    automation::Registry system(out);
    for (automation::ClassEntry entry : automation::register_server(library)) {
      auto typelib = staged.find_typelib(entry.typelib);
      if (!typelib) automation::raise(automation::error::file_error, "no type library for " + text::to_utf8(entry.progid));
      entry.server = installed;
      typelib->server = installed;
      system.write_class(entry);
      system.write_typelib(*typelib);
      std::printf("%s -> %s\n", text::to_utf8(entry.progid).c_str(), argv[3]);
    }
  } catch (const automation::AutomationError& e) {
    std::fprintf(stderr, "fd_system_registry: %s\n", e.what());
    code = 1;
  }
  std::error_code ec;
  fs::remove_all(scratch, ec);
  return code;
}
