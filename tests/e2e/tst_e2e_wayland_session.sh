#!/usr/bin/env bash
# On a Wayland session where the user has named no platform, the program runs through X11 (as
# Xwayland offers it), where it can place its windows, name their buttons and set Num Lock: its
# window shows on the X display, though the session says Wayland and names a compositor.
# Usage (inside desktop-session.sh): tst_e2e_wayland_session.sh CORVALEN
set -uo pipefail
program=$1
env -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-corvalen-test XDG_SESSION_TYPE=wayland \
  XDG_CURRENT_DESKTOP=KDE "$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null' EXIT
if ! win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Corvalen, 1\.0$' | head -n 1) ||
  [ -z "$win" ]; then
  echo "FAIL: no window on the X display within 30 s"
  kill -0 "$pid" 2>/dev/null || echo "the program ended: $(wait "$pid"; echo "status $?")"
  exit 1
fi
echo "PASS: window $win on $DISPLAY"
