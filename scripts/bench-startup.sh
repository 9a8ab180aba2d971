#!/usr/bin/env bash
# Start-up of corvalen against the least Qt program that shows a 12 x 8 table, run in turns on
# an Xvfb display of their own: the time from before the fork to the first map of the window and
# to the first drawing into it, the processor time until then (steadier on a busy machine), and
# the resident memory at the map and its peak at the first frame, each the median of the runs.
# Usage: bench-startup.sh <build dir> [runs] [corvalen program, to time another build of it]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
watch=$build/bench-tools/startup_watch
programs=("${3:-$build/bin/corvalen}" "$build/bench-tools/minimal_table")
names=(corvalen "minimal 12x8 table")
deadline_ms=20000

work=$(mktemp -d)
. "$(dirname "$0")/startup-display.sh"
trap 'stop_display; rm -rf "$work"' EXIT
start_display "$work"

loadavg() { cut -d' ' -f1 /proc/loadavg; }
load=$(loadavg)
# One run of each first, for the file cache; then the two in turn, so that both see the same load.
for p in 0 1; do "$watch" "$deadline_ms" "${programs[$p]}" >/dev/null; done
for _ in $(seq "$runs"); do
  for p in 0 1; do "$watch" "$deadline_ms" "${programs[$p]}" >>"$work/runs.$p"; done
done

# Column N of one program's runs: its median, and its least and greatest.
median() { cut -d' ' -f"$2" "$work/runs.$1" | sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
range() { cut -d' ' -f"$2" "$work/runs.$1" | sort -g | awk 'NR == 1 {lo = $1} {hi = $1} END {print lo "-" hi}'; }
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

echo "start-up to the first window: median (least-greatest) of $runs runs in turn on Xvfb" \
  "$DISPLAY, QT_QPA_PLATFORM=xcb LANG=C; load average $load at the start, $(loadavg) at the end"
line() { printf '%-19s %-20s %-20s %-19s %-16s %s\n' "$@"; }
line "" "first map ms" "first frame ms" "CPU ms to frame" "VmRSS at map MB" "VmHWM at frame MB"
for p in 0 1; do
  line "${names[$p]}" "$(median $p 1) ($(range $p 1))" "$(median $p 4) ($(range $p 4))" \
    "$(median $p 7) ($(range $p 7))" "$(mb "$(median $p 2)")" "$(mb "$(median $p 6)")"
done
line "ratio" "$(ratio "$(median 0 1)" "$(median 1 1)")" "$(ratio "$(median 0 4)" "$(median 1 4)")" \
  "$(ratio "$(median 0 7)" "$(median 1 7)")" "$(ratio "$(median 0 2)" "$(median 1 2)")" \
  "$(ratio "$(median 0 6)" "$(median 1 6)")"
