// formdesk register LIB / formdesk unregister LIB: loads an edition library
// and runs its self-registration entry point in the current user's class
// registry, then prints one line per class it registered or removed.

#include <cstdio>
#include <string>

#include "host/commands.h"
#include "platform/automation/registry.h"

namespace host {

namespace {

int run(int argc, char** argv, bool registering) {
  const char* verb = registering ? "register" : "unregister";
  if (argc != 2) {
    std::fprintf(stderr, "usage: formdesk %s LIB\n", verb);
    return 2;
  }
  try {
    const auto classes = registering ? automation::register_server(argv[1]) : automation::unregister_server(argv[1]);
    for (const automation::ClassEntry& c : classes)
      std::printf("%s %s %s %s\n", registering ? "registered" : "unregistered", text::to_utf8(c.progid).c_str(),
                  text::to_utf8(c.clsid).c_str(), text::to_utf8(c.server).c_str());
    std::printf("registry: %s\n", automation::Registry::default_root().c_str());
    return 0;
  } catch (const automation::AutomationError& e) {
    std::fprintf(stderr, "formdesk %s: %s\n", verb, e.what());
    return 1;
  }
}

}  // namespace

int run_register(int argc, char** argv) { return run(argc, argv, true); }
int run_unregister(int argc, char** argv) { return run(argc, argv, false); }

}  // namespace host
