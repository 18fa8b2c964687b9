#!/usr/bin/env bash
# Fresh machine to green tests: installs packages, builds, runs every test.
# Extra arguments go to the configure step (scripts/build.sh). A test without
# a timeout of its own is stopped after TEST_TIMEOUT seconds (default 120);
# CTEST_ARGS adds ctest options.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh" "$@"
build=${BUILD_DIR:-$top/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
# shellcheck disable=SC2086 # CTEST_ARGS is a list of options
ctest --output-on-failure -j"$(nproc)" --timeout "${TEST_TIMEOUT:-120}" ${CTEST_ARGS:-}
