#!/usr/bin/env bash
# Keeps the tests out of the source tree: `snapshot` notes its untracked files before the tests
# run, `compare` fails if the tests left any new one there.
# Usage: source-tree.sh snapshot|compare SOURCE-DIR NOTES-FILE
set -euo pipefail
mode=$1 src=$2 notes=$3

git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
  || { echo "skipped: $src is not a git work tree"; exit 77; }
untracked() { git -C "$src" ls-files --others --exclude-standard | LC_ALL=C sort; }

case $mode in
  snapshot) untracked >"$notes" ;;
  compare)
    [ -f "$notes" ] || { echo "no snapshot at $notes" >&2; exit 1; }
    new=$(LC_ALL=C comm -13 "$notes" <(untracked))
    if [ -n "$new" ]; then
      echo "the tests left these files in the source tree $src:" >&2
      echo "$new" >&2
      exit 1
    fi
    echo "no new untracked file in $src" ;;
  *) echo "usage: source-tree.sh snapshot|compare SOURCE-DIR NOTES-FILE" >&2; exit 2 ;;
esac
