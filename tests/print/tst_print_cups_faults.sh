#!/usr/bin/env bash
# Faults of the print system, each on a scheduler of the test's own: a paused queue holds the
# job; a refused job, no default printer, a queue deleted or a scheduler gone, killed or
# stopped while the preview is open are print errors. Then the preview stays open, the busy
# cursor goes, the error reaches the hook with the print system's reason on standard error as
# one line, the event loop never stalls and the program ends within its deadlines. So is a
# temporary folder too full for the job's PDF (on a small tmpfs, when one can be mounted).
# Usage: tst_print_cups_faults.sh PRINT-CHART-PROGRAM PRIVATE-CUPSD-SCRIPT PPD WORK-DIR
set -euo pipefail
program=$1
cupsd=$2
ppd=$3
dir=$4
name=CorvalenFaults
# Far below the two minutes a client waits for a stopped scheduler by itself.
longest_run=45
longest_stall_ms=1000

export CUPS_SERVER=$dir/cups.sock CUPS_SERVERROOT=$dir/etc HOME=$dir/home LC_ALL=C
unset PRINTER LPDEST
full_tmp=$dir-full-tmp
finish() {
  "$cupsd" stop "$dir"
  if mountpoint -q "$full_tmp"; then umount "$full_tmp"; fi
  rm -rf "$full_tmp"
}
trap finish EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check CASE SETUP BEFORE-PRINT EXIT OUTCOME REASON
#   SETUP runs in this shell once the scheduler answers, with $pid its process; BEFORE-PRINT
#   runs while the preview is open; OUTCOME is "printed", "stayed open" or "not opened";
#   REASON is what standard error must say. SETUP may set program_env, the program's environment.
check() {
  local case=$1 setup=$2 before=$3 want_exit=$4 outcome=$5 reason=$6
  echo "--- $case"
  program_env=()
  "$cupsd" stop "$dir"
  pid=$("$cupsd" start "$dir") || exit $?
  export pid
  lpadmin -p "$name" -E -v file:///dev/null -P "$ppd" 2>/dev/null
  eval "$setup"
  local status=0 started=$SECONDS args=()
  [ -z "$before" ] || args=(--before-print "$before")
  timeout 100 env "${program_env[@]}" "$program" "${args[@]}" >"$dir/out" 2>"$dir/err" || status=$?
  local took=$((SECONDS - started))
  cat "$dir/out" "$dir/err"
  [ "$status" -eq "$want_exit" ] || fail "$case: the program ended with $status, not $want_exit"
  [ "$took" -le "$longest_run" ] || fail "$case: the program took $took s"
  local stall
  stall=$(sed -n 's/^longest event loop stall: \([0-9]*\) ms$/\1/p' "$dir/out")
  [ -n "$stall" ] && [ "$stall" -lt "$longest_stall_ms" ] \
    || fail "$case: the event loop stalled for ${stall:-?} ms"
  case $outcome in
  printed)
    grep -qx "printed, preview closed: yes" "$dir/out" || fail "$case: the preview did not close"
    ;;
  "stayed open")
    grep -qx "preview stayed open: yes" "$dir/out" || fail "$case: the preview did not stay open"
    grep -qx "busy cursor restored: yes" "$dir/out" || fail "$case: the busy cursor stayed"
    ;;
  "not opened")
    grep -qx "preview opened: no" "$dir/out" || fail "$case: the preview opened"
    ;;
  esac
  if [ -n "$reason" ]; then
    # The error policy's own line, apart from the line the chart program writes at its end.
    grep -v "printing failed: " "$dir/err" | grep -q "^corvalen-print-chart: .*$reason" \
      || fail "$case: no line on standard error gives the reason '$reason'"
    grep -q "printing failed: " "$dir/err" || fail "$case: the error did not reach the hook"
  fi
}

stop_cupsd="$cupsd stop $dir"
check "paused queue" 'lpadmin -d "$name"; cupsdisable "$name"' "" 0 printed ""
[ -n "$(lpstat -o "$name" 2>/dev/null)" ] || fail "paused queue: no job waits in the queue"
check "queue rejects jobs" 'lpadmin -d "$name"; cupsreject "$name"' "" 1 "stayed open" \
  "not accepting jobs"
check "no default printer" "" "" 1 "stayed open" "no default printer"
check "queue deleted while the preview is open" 'lpadmin -d "$name"' "lpadmin -x $name" \
  1 "stayed open" "no default printer"
check "scheduler ended while the preview is open" 'lpadmin -d "$name"' "$stop_cupsd" \
  1 "stayed open" "is not running"
check "scheduler not running" 'lpadmin -d "$name"; "$cupsd" stop "$dir"' "" \
  1 "stayed open" "is not running"
check "scheduler stopped while the preview is open" 'lpadmin -d "$name"' 'kill -STOP $pid' \
  1 "stayed open" "did not answer within"
check "scheduler stopped before the preview opens" 'lpadmin -d "$name"; kill -STOP "$pid"' "" \
  1 "not opened" "did not answer within"

# A temporary folder with little room left: the job's PDF cannot be written whole.
mount_tmp() {
  mkdir -p "$full_tmp"
  mountpoint -q "$full_tmp" || mount -t tmpfs -o size=256k tmpfs "$full_tmp"
}
fill_tmp() {
  # Room for the start of the PDF but not its end, so that a truncated file shows.
  dd if=/dev/zero of="$full_tmp/filler" bs=4k count=62 2>/dev/null
  program_env=(TMPDIR="$full_tmp")
}
if mount_tmp; then
  check "temporary folder full" 'lpadmin -d "$name"; cupsdisable "$name"; fill_tmp' "" \
    1 "stayed open" "."
  [ -z "$(lpstat -o "$name" 2>/dev/null)" ] || fail "temporary folder full: a job was queued"
else
  fail "temporary folder full: no tmpfs could be mounted at $full_tmp"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "every fault of the print system is told, within its deadline"
