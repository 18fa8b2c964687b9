#!/usr/bin/env bash
# Fresh machine to the main job: installs packages, builds, then runs formdesk.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# Set-up and build talk on stderr, so what formdesk prints (the session log
# when there is no display) is alone on stdout.
"$top/scripts/setup.sh" >&2
"$top/scripts/build.sh" >&2
build=${BUILD_DIR:-$top/build}
exec "$build/bin/formdesk" "$@"
