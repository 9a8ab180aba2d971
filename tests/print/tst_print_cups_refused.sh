#!/usr/bin/env bash
# A queue that refuses jobs makes printing fail: the preview stays open, the busy cursor goes
# and the error reaches the exception hook. A paused queue still takes the job: that is success.
# Usage: tst_print_cups_refused.sh PRINT-CHART-PROGRAM CUPS-QUEUE-SCRIPT
set -euo pipefail
program=$1
queue=$2
name=CorvalenPDF
artifacts=${CORVALEN_ARTIFACTS:-${TMPDIR:-/tmp}/corvalen-artifacts}

"$queue" start || exit $?
finish() {
  cupsaccept "$name" 2>/dev/null || true
  cupsenable "$name" 2>/dev/null || true
  cancel -a "$name" 2>/dev/null || true
  "$queue" stop
}
trap finish EXIT
unset PRINTER LPDEST
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

echo "--- the queue rejects jobs"
cupsreject "$name"
status=0
out=$("$program" 2>&1) || status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "the program ended with $status, not 1 (printing failed)"
grep -q "printing failed: .*$name" <<<"$out" || fail "no error naming $name reached the hook"
grep -qx "preview stayed open: yes" <<<"$out" || fail "the preview did not stay open"
grep -qx "busy cursor restored: yes" <<<"$out" || fail "the busy cursor stayed"
[ -z "$(lpstat -o "$name" 2>/dev/null)" ] || fail "a job was queued: $(lpstat -o "$name")"
cupsaccept "$name"

echo "--- the queue is paused but accepts jobs"
cupsdisable "$name"
marker=$(mktemp)
status=0
out=$("$program" 2>&1) || status=$?
echo "$out"
[ "$status" -eq 0 ] || fail "the program ended with $status, not 0 (printed)"
grep -qx "printed, preview closed: yes" <<<"$out" || fail "the preview did not close after printing"
[ -n "$(lpstat -o "$name" 2>/dev/null)" ] || fail "no job waits in the paused queue"
cupsenable "$name"
"$queue" take "$marker" "$artifacts/cups-held-job.pdf" \
  || fail "the held job printed nothing once the queue went on"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "a refused job fails, a held job prints"
