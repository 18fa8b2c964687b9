#!/usr/bin/env bash
# Runs a test program on a real X server (Xvfb, 1366x768) with a window
# manager (openbox) that frames and places its windows, as a desktop does.
#   under_window_manager.sh PROGRAM [ARGS...]
# Bounded in time: the program gets 100 s; Xvfb and openbox go with it.
set -euo pipefail
if [ "${FD_UNDER_XVFB:-}" != 1 ]; then
  export FD_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" "$0" "$@"
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true' EXIT
# The window manager is up once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.05
done
QT_QPA_PLATFORM=xcb timeout 100 "$@"
