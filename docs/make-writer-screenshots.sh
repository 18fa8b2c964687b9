#!/usr/bin/env bash
# Takes docs/images/writer-jjzz.png, writer-jbxx.png and writer-check.png:
# the special-edition form in a real Writer window (the "gen" toolkit under
# Xvfb, a Writer profile of its own with the extension installed, its
# toolbar "formdesk 表单" shown), reached as an applicant reaches it: an
# area's "[录入修改]" clicked with the mouse where Writer draws it opens the
# funding-received entry dialog JJZZ (a row being typed) or the basic
# information dialog JBXX as Writer's own dialog, framed with its title by a
# window manager (openbox); 检查 on the toolbar shows its message box. Needs
# a build (writer_screenshot, the .oxt, the edition library) and scrot.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
out="$top/docs/images"
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$build/forms/Kelvane.docx" "$scratch/Kelvane.docx"
xvfb-run -a -s "-screen 0 1280x1000x24 -nolisten tcp" bash -c '
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  trap "kill $wm 2>/dev/null || true" EXIT
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
  timeout 200 "$0" "$1" "$2"' "$build/bin/writer_screenshot" "$out" "$scratch/Kelvane.docx"
