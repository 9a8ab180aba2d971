#!/usr/bin/env bash
# Prints the APR chart through a real CUPS queue and checks the PDF it produced.
# Usage: tst_print_cups_chart.sh PRINT-CHART-PROGRAM CORVALEN-TABLE CUPS-QUEUE-SCRIPT
# The chart program prints the default inputs' chart through the preview window's Print
# button; corvalen-table gives the grid texts that chart must show.
set -euo pipefail
program=$1
table=$2
queue=$3
artifacts=${CORVALEN_ARTIFACTS:-${TMPDIR:-/tmp}/corvalen-artifacts}

command -v pdftotext >/dev/null || { echo "skipped: pdftotext not installed (poppler-utils)"; exit 77; }

"$queue" start || exit $?
trap '"$queue" stop' EXIT

marker=$(mktemp)
unset PRINTER LPDEST
"$program"
"$queue" take "$marker" "$artifacts/cups-chart.pdf" || { echo "FAIL: no PDF from the queue"; exit 1; }

"$(dirname "$queue")/check-chart-pdf.sh" "$artifacts/cups-chart.pdf" \
  "Loan Amount: \$100000 Interest Rate: 8.75% Term: 30 years" "$table"
