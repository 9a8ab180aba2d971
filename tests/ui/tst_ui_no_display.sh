#!/usr/bin/env bash
# Without a display the program says so and exits 1, where Qt alone would abort with a core dump.
# Usage: tst_ui_no_display.sh CORVALEN
set -uo pipefail
program=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
err=$(mktemp)
trap 'rm -f "$err"' EXIT

check() { # WHAT EXPECTED-MESSAGE [DISPLAY]
  local status=0
  if [ $# -ge 3 ]; then
    DISPLAY=$3 timeout 30 "$program" 2>"$err" || status=$?
  else
    (unset DISPLAY && exec timeout 30 "$program") 2>"$err" || status=$?
  fi
  [ "$status" -eq 1 ] || fail "$1: exit $status, not 1"
  [ "$(cat "$err")" = "$2" ] || fail "$1: stderr is '$(cat "$err")', not '$2'"
}

check "DISPLAY unset" "corvalen: cannot open the display: DISPLAY is not set"
# A Wayland session leaves the platform to the program, which goes to X11 (Xwayland) all the same.
WAYLAND_DISPLAY=wayland-0 XDG_SESSION_TYPE=wayland \
  check "a Wayland session without DISPLAY" "corvalen: cannot open the display: DISPLAY is not set"
if [ -e /tmp/.X11-unix/X98 ]; then
  echo "SKIP: display :98 is in use"
else
  check "DISPLAY=:98, nothing there" "corvalen: cannot open the display ':98'" :98
fi
[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all passed"
