#!/usr/bin/env bash
# Prints the APR chart on small paper through a real CUPS queue: an index card of 3 x 5 in, a
# card of 5 x 3.5 in and A6, each in turn the queue's default paper. Every table line must be
# printed once, clear of the footers, and nothing may fall off the sheet.
# Usage: tst_print_cups_small_paper.sh PRINT-CHART-PROGRAM CORVALEN-TABLE CUPS-QUEUE-SCRIPT PPD
set -euo pipefail
program=$1
table=$2
queue=$3
ppd=$4
name=CorvalenPDF
artifacts=${CORVALEN_ARTIFACTS:-${TMPDIR:-/tmp}/corvalen-artifacts}
here=$(cd "$(dirname "$queue")" && pwd)

command -v pdftotext >/dev/null || { echo "skipped: pdftotext not installed (poppler-utils)"; exit 77; }

"$queue" start "$ppd" || exit $?
trap '"$queue" stop' EXIT
unset PRINTER LPDEST
mkdir -p "$artifacts"

sizes=$(lpoptions -p "$name" -l | sed -n 's/^PageSize[^:]*: //p' | tr -d '*')
failures=0
for size in 3x5 3.5x5Rotated A6; do
  echo "--- paper $size"
  if ! tr ' ' '\n' <<<"$sizes" | grep -qxF "$size"; then
    echo "FAIL: the queue offers no paper $size (it offers: $sizes)"
    failures=$((failures + 1))
    continue
  fi
  lpadmin -p "$name" -o PageSize="$size"
  marker=$(mktemp)
  "$program"
  out="$artifacts/cups-paper-$size"
  "$queue" take "$marker" "$out.pdf" || { echo "FAIL: no PDF from the queue"; exit 1; }
  "$here/check-paper-fit-pdf.sh" "$out.pdf" "$table" || failures=$((failures + 1))
done

[ "$failures" -eq 0 ] || { echo "FAIL: $failures paper size(s) failed"; exit 1; }
echo "the chart fits every small paper"
