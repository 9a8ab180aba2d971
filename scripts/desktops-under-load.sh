#!/usr/bin/env bash
# Runs the window-manager matrix (`ctest --preset desktops`, built by `make test-desktops`)
# ROUNDS times in a row while stress-ng keeps every core busy, and prints each round's result
# and time, then the number of rounds that passed. Exits non-zero unless every round passed.
# Usage: desktops-under-load.sh [ROUNDS [BUILD_DIR]]   (default 5 rounds in build/; another build
# tree, such as one made in a Debian 13 root, is tested with the same selection)
set -uo pipefail
rounds=${1:-5}
build=${2:-build}
cd "$(dirname "$0")/.."
command -v stress-ng >/dev/null || { echo "stress-ng is missing; run: scripts/install-deps.sh --desktops" >&2; exit 2; }
[ -x "$build/bin/corvalen" ] ||
  { echo "$build/bin/corvalen is missing; run: make test-desktops" >&2; exit 2; }

setsid stress-ng --cpu "$(nproc)" --quiet &
load=$!
trap 'kill -TERM -- "-$load" 2>/dev/null; wait "$load" 2>/dev/null' EXIT
logs=$build/artifacts/desktops-under-load
mkdir -p "$logs"
passed=0
for ((round = 1; round <= rounds; round++)); do
  start=$(date +%s)
  if ctest --preset desktops --test-dir "$build" >"$logs/round-$round.log" 2>&1; then
    result=passed
    passed=$((passed + 1))
  else
    result=FAILED
  fi
  printf 'round %d: %-6s %4d s  %s\n' "$round" "$result" $(($(date +%s) - start)) \
    "$(grep -E 'tests passed|Test +#.*(Failed|Timeout)' "$logs/round-$round.log" | tr -s ' ' | paste -sd ';')"
done
echo "under $(nproc) CPU workers of stress-ng: $passed of $rounds rounds passed; logs in $logs"
[ "$passed" -eq "$rounds" ]
