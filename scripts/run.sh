#!/usr/bin/env bash
# Fresh machine to the main job: installs packages, builds, then runs formdesk.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
build=${BUILD_DIR:-$top/build}
exec "$build/bin/formdesk" "$@"
