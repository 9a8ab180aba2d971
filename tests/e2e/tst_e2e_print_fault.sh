#!/usr/bin/env bash
# The real program on a desktop, printing while the print system's scheduler is stopped: Print
# must end in the program's information message within its deadline, with the scheduler's
# reason on standard error, and leave the preview open; once the scheduler goes on, Print
# prints and closes the preview.
# Usage: tst_e2e_print_fault.sh <corvalen> <private-cupsd.sh> <ppd> <work-dir>
#        (run inside desktop-session.sh)
set -euo pipefail
corvalen=$1
cupsd=$2
ppd=$3
dir=$4
name=CorvalenFaults
export QT_QPA_PLATFORM=xcb LANG=en_US.UTF-8
export CUPS_SERVER=$dir/cups.sock CUPS_SERVERROOT=$dir/etc HOME=$dir/home
unset LC_ALL WAYLAND_DISPLAY PRINTER LPDEST

fail() { echo "FAIL: $*" >&2; exit 1; }
# visible TITLE-PATTERN SECONDS: waits until a window of that title shows.
visible() { timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
# gone TITLE-PATTERN SECONDS: waits until no window of that title shows.
gone() {
  local until=$((SECONDS + $2))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$until" ] || return 1
    sleep 0.1
  done
}

pid=$("$cupsd" start "$dir") || exit $?
program=""
finish() {
  [ -n "$program" ] && kill "$program" 2>/dev/null
  "$cupsd" stop "$dir"
}
trap finish EXIT
lpadmin -p "$name" -E -v file:///dev/null -P "$ppd" 2>/dev/null
lpadmin -d "$name"

"$corvalen" 2>"$dir/corvalen.err" &
program=$!
win=$(visible '^Corvalen, 1\.0$' 20) || fail "the main window did not appear"
[ -n "$win" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$win"
# Leaving the loan field builds the first table, which enables printing.
xdotool key Tab
preview=""
for _ in $(seq 10); do
  xdotool mousemove --window "$win" 420 16 click 1
  preview=$(visible '^Print Preview' 2) && [ -n "$preview" ] && break
done
[ -n "$preview" ] || fail "the preview window did not appear"

kill -STOP "$pid"
xdotool windowfocus --sync "$preview" 2>/dev/null || true
started=$SECONDS
xdotool key --clearmodifiers alt+t
box=$(visible '^Information$' 40) || true
[ -n "$box" ] || fail "no message within 40 s of Print on a stopped scheduler"
echo "the message came after $((SECONDS - started)) s"
grep -q "^corvalen: .*did not answer within" "$dir/corvalen.err" \
  || fail "standard error gives no reason: $(cat "$dir/corvalen.err")"
[ "$(grep -c "did not answer within" "$dir/corvalen.err")" -eq 1 ] \
  || fail "the reason was not told on one line: $(cat "$dir/corvalen.err")"
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key --clearmodifiers Return
gone '^Information$' 20 || fail "the message did not close"
xdotool search --onlyvisible --name '^Print Preview' >/dev/null || fail "the preview closed"

kill -CONT "$pid"
xdotool windowfocus --sync "$preview" 2>/dev/null || true
xdotool key --clearmodifiers alt+t
gone '^Print Preview' 40 || fail "Print did not close the preview once the scheduler went on"
[ -n "$(LC_ALL=C lpstat -W all -o "$name" 2>/dev/null; LC_ALL=C lpstat -W completed -o "$name" 2>/dev/null)" ] \
  || fail "no job reached the queue"
echo "a stopped scheduler is told within the deadline and the preview stays open"
