#!/usr/bin/env bash
# Takes docs/images/formdesk.png: formdesk with the special-edition form
# open, under Xvfb with a CJK font (xvfb and fonts-noto-cjk, see
# scripts/packages.txt). Uses a fresh user folder, so the picture shows the
# template as it is built, and the user's own copy is never touched.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
out="$top/docs/images/formdesk.png"
mkdir -p "$(dirname "$out")"

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME="$data" xvfb-run -a -s "-screen 0 1280x1200x24" \
  "$build/bin/formdesk" --screenshot "$out"
echo "wrote $out"
