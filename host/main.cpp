// formdesk: shows an application form, runs its bindings, and offers the
// command-line entry points used by scripts and tests.

#include <csignal>
#include <cstdio>
#include <cstring>

#include "host/commands.h"

namespace {

int usage() {
  std::fputs(
      "usage:\n"
      "  formdesk [--screenshot FILE] [DOC]              open DOC (or your copy of the special form)\n"
      "  formdesk call [--save] DOC PROGID MEMBER [ARG...]  call one member, print JSON\n"
      "  formdesk script DOC SCRIPT                      play a scripted session, print JSON\n"
      "  formdesk register LIB | unregister LIB          (un)register an edition library\n"
      "  formdesk print FILE                             convert FILE to PDF and show the print dialog\n"
      "  formdesk extract [--format csv|jsonl] [-j N] FILE|FOLDER...  one row per form or final copy\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Past the file size limit (ulimit -f) a write then fails with EFBIG, and
  // the save reports "file too large" and removes its temporary, instead of
  // the kernel killing us in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc >= 2) {
    const char* cmd = argv[1];
    if (!std::strcmp(cmd, "--help") || !std::strcmp(cmd, "-h")) return usage();
    if (!std::strcmp(cmd, "call")) return host::run_call(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "register")) return host::run_register(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "unregister")) return host::run_unregister(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "script")) return host::run_script(argc - 1, argv + 1);
    if (!std::strcmp(cmd, "extract")) return host::run_extract(argc - 1, argv + 1);
  }
  return host::run_gui(argc, argv);
}
