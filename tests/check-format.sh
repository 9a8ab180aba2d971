#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what the tree's .clang-format makes of it.
# Usage: check-format.sh SOURCE-DIR
set -euo pipefail
src=$1
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 \
  || { echo "skipped: $src is not a git work tree"; exit 77; }
cd "$src"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror
echo "every tracked C++ source is formatted"
