#pragma once
// The sub-commands of formdesk. Each lives in its own folder of host/ and
// is linked in when that folder is built.

namespace host {

// formdesk call [--save] DOC PROGID MEMBER [ARG...]
int run_call(int argc, char** argv);
// formdesk register LIB / formdesk unregister LIB
int run_register(int argc, char** argv);
int run_unregister(int argc, char** argv);
// formdesk script DOC SCRIPT
int run_script(int argc, char** argv);
// formdesk extract [--format csv|jsonl] [-j N] FILE|FOLDER...
int run_extract(int argc, char** argv);
// formdesk [DOC]: the desktop program
int run_gui(int argc, char** argv);

}  // namespace host
