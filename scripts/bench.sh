#!/usr/bin/env bash
# Runs every benchmark built under <build>/bench, on the offscreen platform, then the start-up
# comparison on a display of its own.
set -euo pipefail
build=${1:-build}
(
  export QT_QPA_PLATFORM=offscreen LANG=en_US.UTF-8
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
  for b in "$build"/bench/*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b"
  done
)
echo "== start-up"
"$(dirname "$0")/bench-startup.sh" "$build"
